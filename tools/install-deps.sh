#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need, when any is missing;
# extra package names given as arguments are installed with them.
set -euo pipefail
packages=(cmake make g++ dpkg-dev file pkg-config libfltk1.3-dev fluid freeglut3-dev libglu1-mesa-dev libgl1-mesa-dev
          libgl1-mesa-dri fonts-urw-base35 libgtest-dev libbenchmark-dev xvfb xauth x11-utils xdotool imagemagick openbox
          libxtst-dev zlib1g-dev desktop-file-utils "$@")
# The translation tools: msgfmt compiles the catalogues, xgettext, msgmerge and msgcmp keep them complete.
packages+=(gettext)
# The checkers of the package, its manual page and its software-centre metadata.
packages+=(lintian appstream man-db)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
