#!/usr/bin/env bash
# fuzz.sh TARGET SECONDS: builds one fuzz target with clang and libFuzzer under the address and
# undefined-behaviour sanitizers, and runs it for SECONDS from its seeds. Findings land in
# build-fuzz/TARGET-crashes; the corpus it grows is kept in build-fuzz/TARGET-corpus.
# Targets: gif (the GIF engine: load, build, compose every frame, mirror, re-encode);
# match_config (the match configuration file: the XML reader and both grammars of every definition);
# goods_xml (the goods catalogue as start-up reads it); goods_pic (a downloaded item picture as
# the pump judges and loads it).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
target=${1:?usage: fuzz.sh TARGET SECONDS}
seconds=${2:-60}
out=$here/build-fuzz
mkdir -p "$out/$target-corpus" "$out/$target-crashes"
flags=(-std=c++20 -O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer,address,undefined
       -fno-sanitize-recover=undefined -I"$here/src" -I"$here/tests")

libs=()
case $target in
  gif)
    sources=(tests/fuzz/gif_fuzz.cpp src/media/gif_parse.cpp src/media/gif_decode.cpp
             src/media/gif_frames.cpp src/media/gif_encode.cpp src/media/gif_lzw.cpp)
    seeds=("$here"/tests/media/gif_fixtures/*.gif)
    # The emoticons, when a build has drawn them.
    for f in "$here"/build/resources/art/gif/6{68..85}.gif; do [ -f "$f" ] && seeds+=("$f"); done
    # The largest allocation a file may cause: a canvas and its shown copy at the pixel cap.
    limits=(-rss_limit_mb=2048 -malloc_limit_mb=160 -max_len=131072)
    ;;
  match_config)
    # The goods rows it reads carry a picture: the picture layer comes along.
    sources=(tests/fuzz/match_config_fuzz.cpp src/match/match_config_parse.cpp src/match/match_text.cpp
             src/platform/xml.cpp src/platform/text.cpp src/platform/log.cpp src/platform/picture.cpp
             src/core/state_shared.cpp src/core/state_rewards.cpp)
    seeds=("$here"/tests/match/config_fixtures/*.xml)
    read -r -a qtflags <<<"$(pkg-config --cflags Qt6Core Qt6Gui Qt6Xml)"
    read -r -a libs <<<"$(pkg-config --libs Qt6Core Qt6Gui Qt6Xml)"
    flags+=(-fPIC "${qtflags[@]}")
    limits=(-rss_limit_mb=2048 -malloc_limit_mb=256 -max_len=65536)
    ;;
  goods_xml | goods_pic)
    sources=(tests/fuzz/${target}_fuzz.cpp src/rewards/goods_catalogue.cpp src/media/numbers.cpp
             src/platform/xml.cpp src/platform/services.cpp src/platform/picture.cpp src/platform/log.cpp
             src/platform/text.cpp src/core/state_rewards.cpp)
    read -r -a qtflags <<<"$(pkg-config --cflags Qt6Core Qt6Gui Qt6Xml)"
    read -r -a libs <<<"$(pkg-config --libs Qt6Core Qt6Gui Qt6Xml)"
    flags+=(-fPIC "${qtflags[@]}")
    if [ "$target" = goods_xml ]; then
      seeds=("$here"/tests/rewards/catalogues/*.xml "$here"/tools/gamesrv/lobbydata/site1/iteminfo.xml)
      limits=(-rss_limit_mb=2048 -max_len=65536)
    else
      seeds=("$here"/tests/media/gif_fixtures/*.gif)
      for f in "$here"/build/resources/art/gif/10{33..52}.gif "$here"/build/resources/art/win/goods_*.gif; do
        [ -f "$f" ] && seeds+=("$f")
      done
      limits=(-rss_limit_mb=2048 -max_len=131072)
    fi
    # Qt keeps process-wide caches (fonts, plugins) that are not leaks of the code under test.
    export ASAN_OPTIONS=detect_leaks=0
    ;;
  *)
    echo "unknown fuzz target: $target" >&2
    exit 2
    ;;
esac

cd "$here"
clang++ "${flags[@]}" "${sources[@]}" "${libs[@]}" -o "$out/$target-fuzz"
cp -n "${seeds[@]}" "$out/$target-corpus/" 2>/dev/null || true
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
"$out/$target-fuzz" "${limits[@]}" -timeout=20 -max_total_time="$seconds" -print_final_stats=1 \
  -artifact_prefix="$out/$target-crashes/" "$out/$target-corpus"
