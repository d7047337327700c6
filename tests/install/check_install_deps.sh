#!/usr/bin/env bash
# Every package the program's package depends on by hand (those no linked library reveals, such as the
# label faces) must be in the list tools/install-deps.sh installs: otherwise a developer's fresh machine
# builds and tests without them. The script is run with dpkg-query replaced by a stand-in that reports
# every package installed and records the names asked for, so nothing is installed.
# Usage: check_install_deps.sh BUILD_DIR
source "$(dirname "$0")/common.sh"
build_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir "$work/bin"
cat >"$work/bin/dpkg-query" <<EOF
#!/bin/sh
for last; do :; done
echo "\$last" >>"$work/asked"
printf 'install ok installed'
EOF
# Anything past the check would install: record it and refuse.
for tool in sudo apt-get; do
    printf '#!/bin/sh\necho "%s $*" >>"%s/installs"\nexit 1\n' "$tool" "$work" >"$work/bin/$tool"
done
chmod +x "$work/bin/"*

PATH="$work/bin:$PATH" bash "$source_dir/tools/install-deps.sh" >"$work/log" 2>&1 ||
    fail "install-deps.sh failed with every package installed: $(cat "$work/log")"
[ ! -e "$work/installs" ] || fail "install-deps.sh tried to install: $(cat "$work/installs")"
listed=$(sort -u "$work/asked" 2>/dev/null || true)
[ -n "$listed" ] || fail "install-deps.sh asked dpkg-query about no package"

# The hand-written Depends of the package as CPack was configured: entries separated by commas, each
# a choice of alternatives separated by bars, each perhaps with a version in parentheses.
depends=$(sed -n 's/^set(CPACK_DEBIAN_PACKAGE_DEPENDS "\(.*\)")$/\1/p' "$build_dir/CPackConfig.cmake")
[ -n "$depends" ] || fail "no hand-written Depends in $build_dir/CPackConfig.cmake"
IFS=',' read -ra entries <<<"$depends"
for entry in "${entries[@]}"; do
    alternatives=$(tr '|' '\n' <<<"$entry" | sed 's/([^)]*)//; s/:[a-z0-9]*//; s/[[:space:]]//g' | grep -v '^$')
    grep -qxFf <(echo "$alternatives") <<<"$listed" ||
        fail "the package depends on '$entry', which tools/install-deps.sh does not install"
done
finish
