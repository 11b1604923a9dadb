#!/usr/bin/env bash
# web-deps.sh: everything the WebAssembly build needs, made once.
#
#  1. Installs missing Debian packages (emscripten, node, npm, build tools,
#     lame for the demo's MP3 and the game's web music, webp's cwebp/dwebp for the game's
#     pictures, chromium for the browser tests); uses sudo when not root.
#  2. Builds SDL2, libwebp, SDL2_image (PNG through its bundled decoder, WebP
#     through libwebp), SDL2_mixer
#     (WAV, MP3 through its bundled decoder) and pugixml (which the engine
#     reads its data files with) for emscripten from Debian's own source
#     packages, into build-web/prefix. Emscripten's -sUSE_SDL=2 ports
#     download at build time, which this machine cannot do.
#
# The prefix is rebuilt only when its stamp (build-web/prefix/.stamp, the
# source versions and this script's recipe version) is missing or differs.
# Source packages come through a private apt configuration in
# build-web/apt whose deb-src entries are derived from the machine's own apt
# sources; /etc/apt is never touched.
#
# Using the prefix from a CMake project (platform/web/web.cmake does the rest;
# platform/web/README.md has the details):
#
#   emcmake cmake -S . -B build-web/game-build \
#       -DCMAKE_PREFIX_PATH=$PWD/build-web/prefix -DCMAKE_BUILD_TYPE=Release
#   CMakeLists.txt: include(platform/web/web.cmake)
#                   target_link_libraries(game PRIVATE SDL2_mixer::SDL2_mixer
#                       SDL2_image::SDL2_image SDL2::SDL2)
#                   web_finish_target(game ASSETS <dir> [OUTPUT_DIR <dir>])
#
# The same by hand (P=build-web/prefix; static libraries, order matters):
#   compile: -I$P/include/SDL2 -I$P/include -Iplatform/web
#   link:    $P/lib/libSDL2_mixer.a $P/lib/libSDL2_image.a $P/lib/libSDL2.a
#            (by path: emcc turns -lSDL2_mixer and friends into its ports)
#            -sALLOW_MEMORY_GROWTH=1 -sMIN_WEBGL_VERSION=1 -sENVIRONMENT=web
#            -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@$P/share/web/library_funcs.txt
#            -sEXPORTED_RUNTIME_METHODS=addRunDependency,removeRunDependency
#            -sMINIFY_HTML=0 --js-library platform/web/host.js
#            --shell-file platform/web/shell.html --preload-file <assets>@/assets
#            -o <out>/index.html
#   environment: NODE_PATH=/usr/share/nodejs for any -O1 or higher link.
#   (library_funcs.txt holds $autoResumeAudioContext and $dynCall, which a
#   self-built SDL 2.26 needs; it lives in a file because CMake mangles '$'.
#   SDL's renderer is GLES2, i.e. WebGL 1. Debian's HTML minifier call is
#   broken, hence MINIFY_HTML=0. No --closure.)
#
# Environment: WEB_BUILD_DIR (default <repo>/build-web), WEB_JOBS (default 8),
# WEB_DEPS_SKIP_APT=1 to skip the package check.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${WEB_BUILD_DIR:-$ROOT/build-web}
PREFIX=$BUILD/prefix
WORK=$BUILD/deps
APTDIR=$BUILD/apt
JOBS=${WEB_JOBS:-8}
# Bump when the way the libraries are built changes, so old prefixes rebuild.
RECIPE=3

LOG=$WORK/log
mkdir -p "$WORK" "$LOG"

die() {
    echo "web-deps: ERROR: $*" >&2
    exit 1
}
say() { echo "web-deps: $*"; }

# Runs a step quietly; on failure shows the tail of its log and stops.
step() {
    local name=$1
    shift
    if ! "$@" >"$LOG/$name.log" 2>&1; then
        echo "web-deps: ERROR: step '$name' failed; last lines of $LOG/$name.log:" >&2
        tail -n 30 "$LOG/$name.log" >&2
        exit 1
    fi
}

# ---------------------------------------------------------------- packages
APT_PACKAGES=(emscripten nodejs npm cmake make pkg-config dpkg-dev xz-utils python3 lame webp
    gzip ca-certificates chromium chromium-driver)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_packages() {
    local missing=() p
    for p in "${APT_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
            # nodesource's nodejs bundles npm; do not fight it.
            if [ "$p" = npm ] && command -v npm >/dev/null; then continue; fi
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    say "installing ${missing[*]}"
    step apt-update as_root apt-get update -qq
    step apt-install as_root env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

if [ "${WEB_DEPS_SKIP_APT:-0}" != 1 ]; then
    install_packages
fi
command -v emcc >/dev/null || die "emcc not found after installing emscripten"
command -v emcmake >/dev/null || die "emcmake not found"
command -v emconfigure >/dev/null || die "emconfigure not found"

# ---------------------------------------------------- private apt for sources
# Writes deb-src versions of the machine's own entries: one-line *.list
# entries and deb822 *.sources paragraphs (their Types line becomes deb-src).
derive_sources() {
    local out=$APTDIR/sources.list.d f
    rm -rf "$out"
    mkdir -p "$out"
    : >"$APTDIR/sources.list"
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        # "deb [opts] uri suite comps" -> "deb-src [opts] uri suite comps"
        sed -n -E 's/^[[:space:]]*deb[[:space:]]+/deb-src /p' "$f" >>"$APTDIR/sources.list"
    done
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        # Keep paragraphs that carry "deb"; turn their type into deb-src.
        awk '
            function flush() {
                if (para != "" && keep) printf "%s\n", para
                para = ""; keep = 0
            }
            /^[[:space:]]*$/ { flush(); next }
            /^[[:space:]]*#/ { next }
            /^Types:/ {
                n = split($0, t, /[[:space:]]+/); keep = 0
                for (i = 2; i <= n; i++) if (t[i] == "deb") keep = 1
                para = para "Types: deb-src\n"; next
            }
            { para = para $0 "\n" }
            END { flush() }
        ' "$f" >"$out/$(basename "$f")"
    done
    grep -rqs . "$APTDIR/sources.list" "$out" ||
        die "no apt sources found in /etc/apt to derive deb-src entries from"
}

setup_apt() {
    mkdir -p "$APTDIR/lists/partial" "$APTDIR/cache/archives/partial" "$APTDIR/state"
    derive_sources
    cat >"$APTDIR/apt.conf" <<EOF
Dir::State "$APTDIR/state";
Dir::State::Lists "$APTDIR/lists";
Dir::State::status "/var/lib/dpkg/status";
Dir::Cache "$APTDIR/cache";
Dir::Etc::SourceList "$APTDIR/sources.list";
Dir::Etc::SourceParts "$APTDIR/sources.list.d";
Dir::Etc::Preferences "$APTDIR/preferences";
Dir::Etc::PreferencesParts "$APTDIR/preferences.d";
APT::Sandbox::User "$(id -un)";
Acquire::Languages "none";
EOF
    mkdir -p "$APTDIR/preferences.d"
    : >"$APTDIR/preferences"
    export APT_CONFIG=$APTDIR/apt.conf
    # A source without deb-src indexes (a third-party repo) only warns; the
    # fetch below is what must work.
    apt-get update -qq >"$LOG/apt-src-update.log" 2>&1 || true
}

# Version of a binary package to match: the installed one, else the one apt
# would install. Keeps the web build on the same SDL as the desktop build.
# One line an architecture (the cross builds install arm64's -dev packages
# too, at the same version): the first installed one.
wanted_version() {
    local v
    v=$(dpkg-query -W -f='${Status} ${Version}\n' "$1" 2>/dev/null |
        awk '/ok installed/ {print $4; exit}')
    if [ -z "$v" ]; then
        v=$(env -u APT_CONFIG apt-cache policy "$1" 2>/dev/null | awk '/Candidate:/ {print $2}')
        [ "$v" = "(none)" ] && v=
    fi
    echo "$v"
}

# fetch_source SRCPKG BINPKG -> unpacks into $WORK/src/<srcpkg>, echoes its dir
fetch_source() {
    local src=$1 bin=$2 ver dir
    ver=$(wanted_version "$bin")
    mkdir -p "$WORK/src/$src"
    (
        cd "$WORK/src/$src"
        rm -rf ./*
        if [ -n "$ver" ] && apt-get source -qq "$src=$ver" >"$LOG/source-$src.log" 2>&1; then
            exit 0
        fi
        # The wanted version may be gone from the pool: take the newest one.
        apt-get source -qq "$src" >>"$LOG/source-$src.log" 2>&1
    ) || {
        echo "web-deps: ERROR: could not fetch the source of $src (wanted ${ver:-any})." >&2
        tail -n 20 "$LOG/source-$src.log" "$LOG/apt-src-update.log" >&2
        exit 1
    }
    dir=$(find "$WORK/src/$src" -mindepth 1 -maxdepth 1 -type d | head -n 1)
    [ -n "$dir" ] || die "source of $src did not unpack"
    echo "$dir"
}

src_version() { # the Debian version an unpacked tree came from
    sed -n '1s/.*(\(.*\)).*/\1/p' "$1/debian/changelog"
}

# --------------------------------------------------------------------- build
stamp_wanted() {
    printf 'recipe=%s emscripten=%s sdl2=%s image=%s mixer=%s pugixml=%s webp=%s\n' "$RECIPE" \
        "$(emcc -dumpversion)" \
        "$(wanted_version libsdl2-dev)" "$(wanted_version libsdl2-image-dev)" \
        "$(wanted_version libsdl2-mixer-dev)" "$(wanted_version libpugixml-dev)" \
        "$(wanted_version libwebp-dev)"
}

STAMP=$PREFIX/.stamp
WANT=$(stamp_wanted)
if [ -f "$STAMP" ] && [ "$(head -n 1 "$STAMP")" = "$WANT" ] &&
    [ -f "$PREFIX/lib/libSDL2.a" ] && [ -f "$PREFIX/lib/libSDL2_image.a" ] &&
    [ -f "$PREFIX/lib/libSDL2_mixer.a" ] && [ -f "$PREFIX/lib/libpugixml.a" ] &&
    [ -f "$PREFIX/lib/libwebp.a" ]; then
    say "prefix up to date ($PREFIX)"
    exit 0
fi

START=$(date +%s)
say "building SDL2, libwebp, SDL2_image, SDL2_mixer, pugixml for emscripten into $PREFIX (a few minutes)"
setup_apt
SDL_DIR=$(fetch_source libsdl2 libsdl2-dev)
IMG_DIR=$(fetch_source libsdl2-image libsdl2-image-dev)
MIX_DIR=$(fetch_source libsdl2-mixer libsdl2-mixer-dev)
XML_DIR=$(fetch_source pugixml libpugixml-dev)
WEBP_DIR=$(fetch_source libwebp libwebp-dev)

rm -rf "$PREFIX"
mkdir -p "$PREFIX/share/web"
export PKG_CONFIG_PATH=$PREFIX/lib/pkgconfig
export PKG_CONFIG_LIBDIR=$PREFIX/lib/pkgconfig
export CFLAGS="-O2"
# emcc runs its JS optimizer (acorn, from Debian) at -O1 and above.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
export EM_PKG_CONFIG_PATH=$PREFIX/lib/pkgconfig

build_autotools() { # name srcdir configure-args...
    local name=$1 dir=$2
    shift 2
    local b=$WORK/build/$name
    rm -rf "$b"
    mkdir -p "$b"
    (cd "$b" && step "$name-configure" emconfigure "$dir/configure" \
        --host=wasm32-unknown-emscripten --prefix="$PREFIX" \
        --disable-shared --enable-static "$@")
    (cd "$b" && step "$name-make" emmake make -j"$JOBS")
    (cd "$b" && step "$name-install" emmake make install)
}

# SDL2: video through emscripten's canvas/WebGL, audio through Web Audio.
build_autotools sdl2 "$SDL_DIR" \
    --disable-assembly --disable-pthreads --disable-cpuinfo \
    --disable-video-x11 --disable-video-wayland --disable-video-kmsdrm \
    --disable-video-vulkan --disable-video-opengl --enable-video-opengles \
    --disable-pulseaudio --disable-pipewire --disable-alsa --disable-jack \
    --disable-sndio --disable-esd --disable-arts --disable-nas --disable-oss \
    --disable-libudev --disable-dbus --disable-ibus --disable-fcitx \
    --disable-hidapi --disable-joystick-virtual
# (unknown --disable-* options are ignored by autoconf with a warning)

build_cmake() { # name srcdir cmake-args...
    local name=$1 dir=$2
    shift 2
    local b=$WORK/build/$name
    rm -rf "$b"
    step "$name-configure" emcmake cmake -S "$dir" -B "$b" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
        -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
        -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@"
    step "$name-make" cmake --build "$b" -j"$JOBS"
    step "$name-install" cmake --install "$b"
}

# Debian's image and mixer sources carry no generated configure script, so
# these use their CMake builds (which also install CMake package files).
# libwebp: only the decoder library SDL2_image needs (the web build's pictures
# are WebP); no tools, no SIMD (plain wasm).
build_cmake libwebp "$WEBP_DIR" \
    -DWEBP_BUILD_ANIM_UTILS=OFF -DWEBP_BUILD_CWEBP=OFF -DWEBP_BUILD_DWEBP=OFF \
    -DWEBP_BUILD_GIF2WEBP=OFF -DWEBP_BUILD_IMG2WEBP=OFF -DWEBP_BUILD_VWEBP=OFF \
    -DWEBP_BUILD_WEBPINFO=OFF -DWEBP_BUILD_WEBPMUX=OFF -DWEBP_BUILD_EXTRAS=OFF \
    -DWEBP_BUILD_LIBWEBPMUX=OFF -DWEBP_ENABLE_SIMD=OFF -DWEBP_USE_THREAD=OFF

# SDL2_image: PNG (and JPG for free) through the bundled stb_image, WebP
# through the libwebp above. Not VENDORED: that would want its own copy of
# libwebp. Its installed CMake file then asks for PNG and JPEG packages the
# stb build does not use; web.cmake stands in for them.
build_cmake sdl2-image "$IMG_DIR" \
    -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON \
    -DSDL2IMAGE_PNG_SAVE=OFF -DSDL2IMAGE_JPG_SAVE=OFF \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
    -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=ON -DSDL2IMAGE_WEBP_SHARED=OFF \
    -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF

# SDL2_mixer: WAV (built in) and MP3 through the bundled dr_mp3 only.
build_cmake sdl2-mixer "$MIX_DIR" \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF \
    -DSDL2MIXER_WAVE=ON -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON \
    -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=

build_cmake pugixml "$XML_DIR" -DPUGIXML_BUILD_TESTS=OFF

# The JS library functions a self-built SDL 2.26 references.
printf '%s\n' '["$autoResumeAudioContext", "$dynCall"]' >"$PREFIX/share/web/library_funcs.txt"

for lib in SDL2 webp SDL2_image SDL2_mixer pugixml; do
    [ -f "$PREFIX/lib/lib$lib.a" ] || die "lib$lib.a was not installed into $PREFIX/lib"
done
{
    echo "$WANT"
    echo "sources: $(src_version "$SDL_DIR") $(src_version "$IMG_DIR") $(src_version "$MIX_DIR") $(src_version "$XML_DIR") $(src_version "$WEBP_DIR")"
} >"$STAMP"
say "done in $(($(date +%s) - START)) s: $(sed -n 2p "$STAMP")"
