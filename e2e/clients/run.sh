#!/usr/bin/env bash
# Client screens (list, form, card, import) against the real service.
exec "$(dirname "$0")/../lib/runWithService.sh" clients
