# The libraries of the browser build, compiled for wasm from Debian's source packages into one
# prefix. Sourced by build.sh, which sets SRC (the unpacked sources), PREFIX, JOBS and the
# emscripten environment. Only what the game uses is built: static libraries, no programs,
# tests, examples or documentation.

toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake

# Configures, builds and installs one CMake project quietly; the log is kept beside it.
cmake_lib() {
  local name="$1" dir="$2"
  shift 2
  local work="$SRC/build-$name" log="$SRC/build-$name.log"
  echo "  $name"
  if ! { cmake -S "$dir" -B "$work" -G Ninja -Wno-dev \
           -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
           -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node);--no-experimental-fetch" \
           -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
           -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
           -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@" &&
         cmake --build "$work" -j "$JOBS" &&
         cmake --install "$work"; } > "$log" 2>&1; then
    tail -n 30 "$log" >&2
    echo "building $name failed; its output is in $log" >&2
    return 1
  fi
}

# zlib's Debian source lacks the win32/ folder its CMake file names: its own configure works.
build_zlib() {
  local dir="$1" log="$SRC/build-zlib.log"
  echo "  zlib"
  if ! (cd "$dir" && CC=emcc AR=emar RANLIB=emranlib CFLAGS=-O2 ./configure --static \
          --prefix="$PREFIX" && emmake make -j "$JOBS" libz.a && emmake make install) \
        > "$log" 2>&1; then
    tail -n 30 "$log" >&2
    echo "building zlib failed; its output is in $log" >&2
    return 1
  fi
}

build_libs() {
  build_zlib "$SRC/zlib"
  cmake_lib libpng "$SRC/libpng1.6" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_EXECUTABLES=OFF \
    -DPNG_TESTS=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF -Dld-version-script=OFF
  local webp_tools=()
  for tool in ANIM_UTILS CWEBP DWEBP GIF2WEBP IMG2WEBP VWEBP WEBPINFO WEBPMUX EXTRAS; do
    webp_tools+=("-DWEBP_BUILD_$tool=OFF")
  done
  cmake_lib libwebp "$SRC/libwebp" "${webp_tools[@]}" -DWEBP_BUILD_LIBWEBPMUX=OFF \
    -DWEBP_USE_THREAD=OFF -DWEBP_NEAR_LOSSLESS=OFF
  cmake_lib freetype "$SRC/freetype" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  # libogg asks the compiler the sizes of its integer types, which this emcc's checks do not
  # answer: they are wasm32's.
  local sizes=()
  for entry in INT16:2 UINT16:2 U_INT16:2 INT32:4 UINT32:4 U_INT32:4 INT64:8 UINT64:8 U_INT64:8 \
               SHORT:2 INT:4 LONG:4 LONG_LONG:8; do
    sizes+=("-DHAVE_${entry%%:*}_SIZE=TRUE" "-D${entry%%:*}_SIZE=${entry##*:}")
  done
  cmake_lib libogg "$SRC/libogg" "${sizes[@]}" -DINSTALL_DOCS=OFF
  cmake_lib libvorbis "$SRC/libvorbis"
  cmake_lib box2d "$SRC/box2d" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
    -DBOX2D_BUILD_DOCS=OFF
  cmake_lib sdl2 "$SRC/libsdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  local formats=()
  for format in AVIF BMP GIF JPG JXL LBM PCX PNM QOI SVG TGA TIF XCF XPM XV; do
    formats+=("-DSDL2IMAGE_$format=OFF")
  done
  cmake_lib sdl2-image "$SRC/libsdl2-image" "${formats[@]}" -DSDL2IMAGE_PNG=ON \
    -DSDL2IMAGE_WEBP=ON -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF
  cmake_lib sdl2-ttf "$SRC/libsdl2-ttf" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
    -DSDL2TTF_SAMPLES=OFF
  # nlohmann-json is headers only: the host's Debian copy serves as it is.
  # Its CMake files find the headers from their own place.
  mkdir -p "$PREFIX/include" "$PREFIX/share/cmake"
  cp -r /usr/include/nlohmann "$PREFIX/include/"
  cp -r /usr/share/cmake/nlohmann_json "$PREFIX/share/cmake/"
  # Emscripten's OpenAL brings al.h and alc.h but not the extensions' header the audio device
  # names (for the loopback device it never has here): the game compiles against OpenAL Soft's
  # headers, the standard interface that emscripten's OpenAL implements.
  mkdir -p "$PREFIX/include/AL"
  cp /usr/include/AL/al.h /usr/include/AL/alc.h /usr/include/AL/alext.h /usr/include/AL/efx.h \
    "$PREFIX/include/AL/"
}
