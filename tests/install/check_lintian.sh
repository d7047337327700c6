#!/usr/bin/env bash
# Builds the Debian package and runs Debian's package checker over it: no error and no warning may remain.
# Tags that are wrong for this package are overridden inside it, each with its reason.
# Usage: check_lintian.sh BUILD_DIR
source "$(dirname "$0")/common.sh"
build_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

build_package "$build_dir" "$work" || finish
# Informational tags are shown too, so that the log tells everything the checker said.
# The checker's own run of the metadata validator fails where that validator warns that no homepage is
# named (Debian 13's): the project has no web site. check_documents.sh validates the metadata itself and
# fails on anything else, so that one tag is left out here.
status=0
report=$(lintian --display-info --fail-on error,warning "$deb" 2>&1) || status=$?
echo "$report"
problems=$(grep -E '^[EW]: ' <<<"$report" | grep -v 'appstream-metadata-validation-failed' || true)
if [ -n "$problems" ]; then
    fail "lintian reports errors or warnings: $problems"
elif [ "$status" -ne 0 ] && ! grep -qE '^W: .*appstream-metadata-validation-failed' <<<"$report"; then
    fail "lintian exited with status $status"
fi
finish
