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
status=0
report=$(lintian --display-info --fail-on error,warning "$deb" 2>&1) || status=$?
echo "$report"
[ "$status" -eq 0 ] || fail "lintian exited with status $status"
if grep -qE '^[EW]: ' <<<"$report"; then
    fail "lintian reports errors or warnings: $(grep -E '^[EW]: ' <<<"$report")"
fi
finish
