"""The clients list: the same fields, paging, search and ordering as the service's."""
import json

from django.db.models import DecimalField, OuterRef, Subquery, Sum
from django.db.models.functions import Cast
from rest_framework import filters, generics, pagination, serializers
from rest_framework.exceptions import ValidationError

from clients.models import BonusTransaction, Client


class Paging(pagination.PageNumberPagination):
    page_size = 20
    page_size_query_param = "pageSize"
    max_page_size = 1000


class ClientSerializer(serializers.ModelSerializer):
    iin = serializers.CharField(source="passport.iin", allow_null=True, default=None)
    document_number = serializers.CharField(source="passport.document_number", allow_null=True, default=None)
    bin = serializers.CharField(source="legal.bin", allow_null=True, default=None)
    extra = serializers.SerializerMethodField()
    balance = serializers.SerializerMethodField()
    bonus = serializers.SerializerMethodField()

    class Meta:
        model = Client
        fields = ["id", "name", "type", "phone", "email", "avatar", "attraction", "discount", "extra", "iin", "bin",
                  "document_number", "signed", "sign_date", "sign_expires", "deleted", "created_at", "last_rent_date",
                  "orders_count", "total_time", "orders_amount", "orders_paid_amount", "orders_debt_amount",
                  "overdue_rentals_amount", "balance", "bonus"]

    def get_extra(self, client):
        return json.loads(client.extra or "{}")

    def get_balance(self, client):
        return {"balance": client.balance}

    def get_bonus(self, client):
        return None if client.bonus is None else {"id": client.id, "amount": f"{client.bonus:.2f}"}


class ClientList(generics.ListAPIView):
    serializer_class = ClientSerializer
    pagination_class = Paging
    filter_backends = [filters.SearchFilter, filters.OrderingFilter]
    search_fields = ["name", "email", "phone", "passport__document_number", "passport__iin", "legal__bin"]
    ordering_fields = ["id", "name", "phone", "created_at", "orders_count", "last_rent_date"]
    ordering = ["-id"]

    def get_queryset(self):
        tenant = self.request.headers.get("X-Tenant-Id", "")
        if not tenant.isdigit():
            raise ValidationError({"detail": "X-Tenant-Id is required"})
        bonus = (BonusTransaction.objects.filter(client=OuterRef("pk")).values("client")
                 .annotate(total=Sum(Cast("amount", DecimalField(max_digits=18, decimal_places=2)))).values("total"))
        return (Client.objects.filter(tenant_id=int(tenant), deleted=False).select_related("passport", "legal")
                .annotate(bonus=Subquery(bonus)))
