#!/usr/bin/env bash
# Runs a command under an X server of its own with a window manager, on the xcb platform: Xvfb
# (started with -displayfd, so it takes a display number no other server uses) and openbox. The
# screen's framebuffer is kept in a file, whose path the command finds in DROVENA_FRAMEBUFFER.
# The servers and the command get a home of their own in the work folder (HOME, XDG_CONFIG_HOME
# and XDG_CACHE_HOME), so that what they keep there (openbox's cache, the file dialog's history)
# stays out of the user's home and goes with the work folder.
# Both are ended when the command ends, whatever its outcome; the command's status is returned.
set -euo pipefail
if [ $# -eq 0 ]; then
  echo "usage: $0 command [arguments...]" >&2
  exit 2
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/drovena-xserver-XXXXXX")"
xvfb_pid=""
wm_pid=""
end_servers() {
  if [ -n "$wm_pid" ]; then kill "$wm_pid" 2>/dev/null || true; wait "$wm_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap end_servers EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# The home of the servers and the command.
export HOME="$work/home"
export XDG_CONFIG_HOME="$HOME/.config"
export XDG_CACHE_HOME="$HOME/.cache"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME"

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -fbdir "$work" 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.1
done
if [ ! -s "$work/display" ]; then
  echo "Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$(head -n1 "$work/display")"
export DROVENA_FRAMEBUFFER="$work/Xvfb_screen0"
export QT_QPA_PLATFORM=xcb

# openbox makes its own windows once it manages the screen.
openbox >"$work/openbox.log" 2>&1 &
wm_pid=$!
for _ in $(seq 100); do
  xdotool search --classname openbox >/dev/null 2>&1 && break
  kill -0 "$wm_pid" 2>/dev/null || break
  sleep 0.1
done
sleep 0.2
if ! xdotool search --classname openbox >/dev/null 2>&1; then
  echo "openbox did not start:" >&2
  cat "$work/openbox.log" >&2
  exit 1
fi

echo "X server $DISPLAY with openbox"
status=0
"$@" || status=$?
exit "$status"
