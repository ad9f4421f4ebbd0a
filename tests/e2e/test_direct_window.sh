#!/usr/bin/env bash
# Direct drawing onto X windows: tests/e2e/direct_window.cpp under a private Xvfb (which offers
# shared memory, as a local X server does). The program checks what the server holds.
set -euo pipefail
source "$(dirname "$0")/show_common.sh"
start_xvfb 640x480
QT_QPA_PLATFORM=xcb "$BUILD/tests/e2e/direct_window" 2>"$WORK/stderr.log" || {
    cat "$WORK/stderr.log"
    fail "direct drawing"
}
# Qt complains when a widget without a paint engine is painted the usual way.
! grep -q "paint" "$WORK/stderr.log" || { cat "$WORK/stderr.log"; fail "Qt warned while painting"; }
