"""The peer service measured beside ours: Django REST Framework over the same clients rows.

The database comes from TOVU_PEER_DB: "sqlite:/path/to/file.db" or a postgresql:// URL.
"""
import os
from urllib.parse import urlparse

_db = os.environ.get("TOVU_PEER_DB", "")
if _db.startswith("sqlite:"):
    DATABASES = {"default": {"ENGINE": "django.db.backends.sqlite3", "NAME": _db[len("sqlite:"):]}}
else:
    _url = urlparse(_db)
    DATABASES = {"default": {"ENGINE": "django.db.backends.postgresql", "NAME": _url.path.lstrip("/"),
                             "USER": _url.username or "", "PASSWORD": _url.password or "",
                             "HOST": _url.hostname or "", "PORT": str(_url.port or ""), "CONN_MAX_AGE": None}}

SECRET_KEY = os.environ.get("TOVU_PEER_SECRET", os.urandom(32).hex())
DEBUG = False
ALLOWED_HOSTS = ["*"]
USE_TZ = True
TIME_ZONE = "UTC"
ROOT_URLCONF = "urls"
INSTALLED_APPS = ["django.contrib.contenttypes", "rest_framework", "clients"]
MIDDLEWARE = []
DEFAULT_AUTO_FIELD = "django.db.models.BigAutoField"
REST_FRAMEWORK = {
    "DEFAULT_AUTHENTICATION_CLASSES": [],
    "DEFAULT_PERMISSION_CLASSES": ["rest_framework.permissions.AllowAny"],
    "DEFAULT_RENDERER_CLASSES": ["rest_framework.renderers.JSONRenderer"],
    "UNAUTHENTICATED_USER": None,
}
