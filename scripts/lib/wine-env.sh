# Shared by scripts/test and scripts/bench (sourced, not run): installs what
# is missing, and prepares a display and the project's own Wine prefix.
#
#   . scripts/lib/wine-env.sh
#   install_missing "${packages[@]}" || exit 1
#   start_wine [PREFIX] # Xvfb when there is no DISPLAY, the prefix (by default
#                       # build/wineprefix, the tests'), the server
#   keep_desktop DIR    # once a Windows build in DIR is there
#
# Expects $build (the build folder). start_wine sets a trap that ends the
# wineserver and the Xvfb it started when the script exits.

# What building and running the Windows programs takes.
windows_packages=(cmake ninja-build
                  g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix
                  g++-mingw-w64-i686-win32 g++-mingw-w64-x86-64-win32
                  binutils-mingw-w64-i686 binutils-mingw-w64-x86-64
                  wine wine64 wine32:i386 xvfb xauth)

log() { printf '== %s\n' "$*"; }

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_missing() {
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    log "installing: ${missing[*]}"
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        as_root dpkg --add-architecture i386
    fi
    as_root apt-get update -q >/dev/null
    DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null
}

xvfb_pid=""
wine_prefix=""
wine_cleanup() {
    [ -n "$wine_prefix" ] && WINEPREFIX="$wine_prefix" wineserver -k >/dev/null 2>&1
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" >/dev/null 2>&1
}

start_wine() {
    trap wine_cleanup EXIT
    trap 'exit 130' INT TERM

    if [ -z "${DISPLAY:-}" ]; then
        local n=90
        while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
        Xvfb ":$n" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
        xvfb_pid=$!
        export DISPLAY=":$n"
        for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
    fi

    wine_prefix="${1:-$build/wineprefix}"
    export WINEPREFIX="$wine_prefix"
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml="
    mkdir -p "$(dirname "$WINEPREFIX")"
    if [ ! -f "$WINEPREFIX/.pendrel-ready-2" ]; then
        log "preparing the Wine prefix"
        rm -rf "$WINEPREFIX"
        wineboot -i >/dev/null 2>&1
        wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
        # A virtual desktop: Wine manages every window itself, as Windows does,
        # instead of waiting on a window manager that Xvfb does not have (hiding
        # a window would otherwise stall for two seconds).
        wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
        wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1280x800 /f >/dev/null 2>&1
        wineserver -w
        touch "$WINEPREFIX/.pendrel-ready-2"
    fi
    # One server for every Windows process, so that each start is quick.
    # Wine's own background processes start now, away from the pipes that a
    # caller reads: a program's output pipe would otherwise stay open after
    # the program has ended.
    wineserver -p
    wine cmd.exe /c exit </dev/null >/dev/null 2>&1
}

# Starts the desktop keeper of the Windows build in $1 (tests/DesktopKeeper.cpp),
# once per run, if that build has one: Wine's desktop then stays up between
# one program and the next.
keeper_started=""
keep_desktop() {
    local keeper="$1/tests/desktop_keeper.exe"
    if [ -f "$keeper" ] && [ -z "$keeper_started" ]; then
        wine "$keeper" </dev/null >/dev/null 2>&1 &
        keeper_started=1
    fi
}
