# What scripts/test and scripts/run share, sourced by both: the packages the
# build needs, a display (Xvfb when there is none), and a Wine prefix made
# as the tests expect it. Each function logs through log().
#
#   pendrel_install_missing           installs what is missing (apt, sudo)
#   pendrel_start_display             starts Xvfb when DISPLAY is unset
#   pendrel_prepare_prefix <prefix>   makes the prefix once, then starts its
#                                     wineserver and Wine's own processes
#   pendrel_cleanup                   ends the wineserver and Xvfb it started

log() { printf '== %s\n' "$*"; }

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

pendrel_packages=(cmake ninja-build g++ clang libclang-rt-14-dev googletest
                  g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix
                  binutils-mingw-w64-i686 binutils-mingw-w64-x86-64
                  wine wine64 wine32:i386 xvfb xauth)

pendrel_install_missing() {
    local missing=()
    for p in "${pendrel_packages[@]}"; do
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

pendrel_xvfb_pid=""
pendrel_prefix=""

pendrel_start_display() {
    [ -n "${DISPLAY:-}" ] && return 0
    local n=90
    while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
    Xvfb ":$n" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
    pendrel_xvfb_pid=$!
    export DISPLAY=":$n"
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
}

pendrel_prepare_prefix() {
    export WINEPREFIX="$1"
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml="
    pendrel_prefix="$1"
    mkdir -p "$(dirname "$WINEPREFIX")"
    if [ ! -f "$WINEPREFIX/.pendrel-ready-2" ]; then
        log "preparing the Wine prefix"
        rm -rf "$WINEPREFIX"
        wineboot -i >/dev/null 2>&1
        wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
        # A virtual desktop: Wine manages every window itself, as Windows
        # does, instead of waiting on a window manager that Xvfb does not
        # have (hiding a window would otherwise stall for two seconds).
        wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
        wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1280x800 /f >/dev/null 2>&1
        wineserver -w
        touch "$WINEPREFIX/.pendrel-ready-2"
    fi
    # One server for every process, so that each start is quick. Wine's own
    # background processes start now, away from the pipes that a caller may
    # read: such a pipe would otherwise stay open after its process ended.
    wineserver -p
    wine cmd.exe /c exit </dev/null >/dev/null 2>&1
}

pendrel_cleanup() {
    [ -n "$pendrel_prefix" ] && WINEPREFIX="$pendrel_prefix" wineserver -k >/dev/null 2>&1
    [ -n "$pendrel_xvfb_pid" ] && kill "$pendrel_xvfb_pid" >/dev/null 2>&1
    return 0
}
