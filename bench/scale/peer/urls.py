from django.urls import path

from clients.views import ClientList

urlpatterns = [path("v1/crm/clients/", ClientList.as_view())]
