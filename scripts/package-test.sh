#!/usr/bin/env bash
# Builds the Debian package from the default preset, installs it with apt-get, plays
# the installed game headless to a title screenshot (drawn, no missing picture), then
# removes the package again. Needs root (or sudo); refuses when dressup is installed
# already, so the machine is left as it was.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$ROOT"

SUDO=()
if [[ $(id -u) -ne 0 ]]; then SUDO=(sudo); fi
if dpkg-query -W -f='${db:Status-Status}' dressup 2>/dev/null | grep -qx installed; then
  echo "package-test: dressup is installed already; remove it first (apt-get remove dressup)" >&2
  exit 1
fi

cmake --preset default >/dev/null
cmake --build --preset default -j"${JOBS:-$(nproc)}" --target dressup
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd build && cpack -G DEB -B "$work" >/dev/null)
deb=$(ls "$work"/dressup_*.deb)
echo "package-test: installing $(basename "$deb")"
"${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null
status=0
(
  cd "$work"
  printf 'frames 45\nscreenshot title.png\n' |
    SDL_AUDIODRIVER=dummy /usr/games/dressup --headless --script - --trace trace.txt
  if grep ' texture missing ' trace.txt; then echo "package-test: pictures missing" >&2; exit 1; fi
  mean=$(python3 -c "import sys; sys.path.insert(0, '$ROOT/tests/install'); import check_install as c; print(round(c.png_rgb_mean('title.png')))")
  echo "package-test: the installed game drew its title (mean level $mean), no picture missing"
  ((mean > 20))
  /usr/games/dressup --version
) || status=1
"${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq dressup >/dev/null
if ((status == 0)); then echo "package-test: passed, package removed"; else echo "package-test: FAILED (package removed)"; fi
exit $status
