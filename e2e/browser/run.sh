#!/usr/bin/env bash
# Browser tests of the client (sign-in, API client, desktop sign-in) against the real service.
exec "$(dirname "$0")/../lib/runWithService.sh" browser
