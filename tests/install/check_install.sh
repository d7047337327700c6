#!/usr/bin/env bash
# Installs the built program into throwaway prefixes and checks the layout, the icons and the desktop entry,
# whose Path= must be the folder holding zavo.bmp, because the program reads it from its working directory.
# Usage: check_install.sh BUILD_DIR
source "$(dirname "$0")/common.sh"
build_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

check_case() { # prefix destdir expected-exec expected-icon
    local prefix=$1 destdir=$2 exec=$3 icon=$4
    local root="$destdir$prefix"
    local log="$work/install.log"
    if ! DESTDIR="$destdir" cmake --install "$build_dir" --prefix "$prefix" >"$log" 2>&1; then
        fail "install into '$root' failed: $(cat "$log")"
        return
    fi

    expect_equal "files installed into '$root'" "$(files_under "$root")" "$(expected_files)"
    [ -x "$root/bin/quantum-demos" ] || fail "$root/bin/quantum-demos is not executable"
    cmp -s "$root/share/quantum-demos/zavo.bmp" "$source_dir/assets/zavo.bmp" ||
        fail "installed zavo.bmp differs from assets/zavo.bmp"
    cmp -s "$root/share/quantum-demos/quantum-demos.png" "$source_dir/assets/icons/quantum-demos-256.png" ||
        fail "the icon beside zavo.bmp is not the 256-pixel icon"
    for size in 32 48 64 128 256; do
        local facts
        facts=$(png_facts "$root/share/icons/hicolor/${size}x${size}/apps/quantum-demos.png")
        expect_equal "format and size of the ${size}x${size} theme icon" "${facts% *}" "PNG $size $size"
    done

    local entry="$root/share/applications/quantum-demos.desktop"
    expect_equal "Exec= for prefix '$prefix'" "$(desktop_value "$entry" Exec)" "$exec"
    expect_equal "Path= for prefix '$prefix'" "$(desktop_value "$entry" Path)" "$prefix/share/quantum-demos"
    expect_equal "Icon= for prefix '$prefix'" "$(desktop_value "$entry" Icon)" "$icon"
    expect_equal "Type=" "$(desktop_value "$entry" Type)" "Application"
    expect_equal "Terminal=" "$(desktop_value "$entry" Terminal)" "false"
    check_launcher_fields "$entry"
    validate_desktop_entry "$entry"
}

# A folder with a space needs a quoted Exec=; one with $ needs it escaped in the quotes, with the
# backslash itself doubled in the file. Outside /usr and /usr/local the icon theme is not searched,
# so Icon= names the file. DESTDIR staging must not leak into the entry.
odd="$work/odd \$dir"
check_case "$work/Lab Apps" "" "\"$work/Lab Apps/bin/quantum-demos\"" "$work/Lab Apps/share/quantum-demos/quantum-demos.png"
check_case "$odd" "" "\"$work/odd \\\\\$dir/bin/quantum-demos\"" "$odd/share/quantum-demos/quantum-demos.png"
check_case /usr/local "$work/staged" /usr/local/bin/quantum-demos quantum-demos
finish
