"""The service's own tables, read as they stand (Django neither creates nor migrates them)."""
from django.db import models


class Client(models.Model):
    tenant_id = models.BigIntegerField()
    name = models.TextField()
    type = models.IntegerField()
    phone = models.TextField()
    email = models.TextField(null=True)
    avatar = models.TextField(null=True)
    attraction = models.BigIntegerField(null=True)
    discount = models.BigIntegerField(null=True)
    extra = models.TextField()
    signed = models.BooleanField()
    sign_date = models.TextField(null=True)
    sign_expires = models.TextField(null=True)
    deleted = models.BooleanField()
    created_at = models.DateTimeField()
    last_rent_date = models.DateTimeField(null=True)
    orders_count = models.IntegerField()
    total_time = models.BigIntegerField()
    # Amounts are read as the text the database gives (exact), as the service sends them.
    orders_amount = models.TextField()
    orders_paid_amount = models.TextField()
    orders_debt_amount = models.TextField()
    overdue_rentals_amount = models.TextField()
    balance = models.TextField()

    class Meta:
        managed = False
        db_table = "clients"


class Passport(models.Model):
    client = models.OneToOneField(Client, on_delete=models.DO_NOTHING, related_name="passport")
    iin = models.TextField(null=True)
    document_number = models.TextField(null=True)

    class Meta:
        managed = False
        db_table = "client_individual_passports"


class LegalDetails(models.Model):
    client = models.OneToOneField(Client, on_delete=models.DO_NOTHING, related_name="legal")
    bin = models.TextField(null=True)

    class Meta:
        managed = False
        db_table = "client_legal_details"


class BonusTransaction(models.Model):
    client = models.ForeignKey(Client, on_delete=models.DO_NOTHING)
    amount = models.TextField()

    class Meta:
        managed = False
        db_table = "client_bonus_transactions"
