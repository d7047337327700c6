#!/usr/bin/env bash
# Inside a fresh root, as on a clean lab machine: installs the package found beside this script with apt
# (so its Depends are resolved) and an X server, starts the installed program the way its desktop entry
# does, and checks from the screen that the title banners and menu captions lie inside their boxes; then
# once more under a French locale, where they are in French.
# Beside this script: the package, qd-e2e and with-xvfb.sh.
set -euo pipefail
cd "$(dirname "$0")"
debs=(quantum-demos_*.deb)
[ -f "${debs[0]}" ] || { echo "lab-check: no package beside $0" >&2; exit 1; }
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
# The check itself needs an X server and the XTest library of its input driver, neither of which brings fonts.
apt-get install -y -qq --no-install-recommends "./${debs[0]}" xvfb libxtst6 >apt.log 2>&1 ||
    { tail -20 apt.log >&2; echo "lab-check: the package does not install" >&2; exit 1; }
echo "lab-check: installed $(dpkg-query -W -f='${Package} ${Version}' quantum-demos); font packages:" \
    $(dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' 'fonts-*' 2>/dev/null | awk '$1 == "ii" { print $2 }')

entry=/usr/share/applications/quantum-demos.desktop
[ -f "$entry" ] || { echo "lab-check: the package installs no $entry" >&2; exit 1; }
value() { sed -n "s/^$1=//p" "$entry" | head -1; }
program=$(value Exec)
program=${program%% *}
folder=$(value Path)
echo "lab-check: starting $program in $folder, as the desktop entry does"
mkdir -p artifacts
./with-xvfb.sh ./qd-e2e --program "$program" --assets "$folder" --artifacts artifacts labels-fit
catalogue=/usr/share/locale/fr/LC_MESSAGES/quantum-demos.mo
[ -f "$catalogue" ] || { echo "lab-check: the package installs no $catalogue" >&2; exit 1; }
# A French-speaking lab machine has its locale generated; newer C libraries ignore LANGUAGE without it.
apt-get install -y -qq --no-install-recommends locales >>apt.log 2>&1 &&
    localedef -i fr_FR -c -f UTF-8 fr_FR.UTF-8 >>apt.log 2>&1 ||
    { tail -20 apt.log >&2; echo "lab-check: no French locale could be generated" >&2; exit 1; }
echo "lab-check: starting $program under LANGUAGE=fr LANG=fr_FR.UTF-8"
./with-xvfb.sh ./qd-e2e --program "$program" --assets "$folder" --artifacts artifacts labels-fit-french
