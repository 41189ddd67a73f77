#!/usr/bin/env bash
# Catalogue screens in the browser (schedule, endless paging, product creation) against the real service.
exec "$(dirname "$0")/../lib/runWithService.sh" catalog
