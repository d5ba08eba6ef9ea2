#!/usr/bin/env bash
# Sets up and runs the exam client on the bundled demo installation: installs the packages the
# project needs and the office suite the candidate edits his task files in (LibreOffice Writer,
# Calc and Impress), builds, makes the demo installation and starts the exam client on it, under
# Xvfb when there is no display. The question bar's browser button starts the browser
# simulation browsim from the installation for the network task; as root, where Chromium's
# sandbox refuses to start, the script sets QTWEBENGINE_DISABLE_SANDBOX=1 and says so.
#   scripts/run-demo.sh [--fresh] [INSTALL_DIR]
# An installation made by an earlier run keeps its exam data (database, drive D:, registry store):
# only the programs and controls are refreshed. --fresh makes a new installation in its place,
# and every candidate's answers and scores are lost.
# Environment: KIRV_PRESET (default "default") picks the build; KIRV_DEMO_SCREEN (default
# 1280x1024x24) is the Xvfb screen.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${KIRV_PRESET:-default}
fresh=()
if [ "${1:-}" = "--fresh" ]; then
  fresh=(--fresh)
  shift
fi
scripts/setup.sh --no-build --office
cmake --preset "$preset" >/dev/null
# The programs and controls the demo installation carries, and the tools that make its files.
cmake --build --preset "$preset" --target demo_installation
build=$PWD/build/$preset
install=${1:-$build/demo-install}
tools/make_demo.sh "${fresh[@]}" "$build" "$install"
install=$(cd "$install" && pwd)
[ -x "$install/kirv" ] || { echo "run-demo: the exam client was not built" >&2; exit 1; }

# Everything the exam writes stays in the installation: drives C: and D: (the candidate folders),
# the registry store with the lock-down state, and the desktop shortcut.
. scripts/demo-env.sh
demo_environment "$install"
# A web page opens in the office suite's web view, which the desktop names for no page by itself:
# the installation's own list of default programs says so, after the user's own choices.
mkdir -p "$install/xdg"
printf '[Default Applications]\ntext/html=libreoffice-writer.desktop\n' >"$install/xdg/mimeapps.list"
export XDG_CONFIG_DIRS="$install/xdg:${XDG_CONFIG_DIRS:-/etc/xdg}"
export LC_ALL=C.UTF-8
if [ "$(id -u)" -eq 0 ] && [ -z "${QTWEBENGINE_DISABLE_SANDBOX:-}" ]; then
  export QTWEBENGINE_DISABLE_SANDBOX=1
  echo "run-demo: running as root: QTWEBENGINE_DISABLE_SANDBOX=1 set, so the browser simulation starts without Chromium's sandbox"
fi

cd "$install"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 ${KIRV_DEMO_SCREEN:-1280x1024x24}" ./kirv
fi
exec ./kirv
