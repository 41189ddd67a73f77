#!/usr/bin/env bash
# Order screens of the client (new order, totals, save and reopen, clash warning, agent share,
# tariff replacement, service lines) against the real service.
exec "$(dirname "$0")/../lib/runWithService.sh" orders
