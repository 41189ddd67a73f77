#!/usr/bin/env bash
# Shell tests of the client (routes, titles, rights, language, formats, desktop tabs) against the real service.
exec "$(dirname "$0")/../lib/runWithService.sh" shell
