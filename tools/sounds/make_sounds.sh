#!/usr/bin/env bash
# make_sounds.sh OUTDIR [PHRASES]: writes the table's sound files into OUTDIR, the shared "common" folder
# beside the program's folder:
#   OUTDIR/music/  the background tune and the five effects
#   OUTDIR/mj/     the Mandarin voices: discards of every tile, chi, peng, kong and hu, for the
#                  male voice (code 30, kind 3) and the three female voices (codes 10, 20, 30)
#   OUTDIR/zvrka/  the dialect voices, the folder a new player hears: the same Mandarin set
#                  stands in for them, as there is no dialect speaker to record
#   the quick phrases of the first list of PHRASES (chat.ini's text in UTF-8), in every voice
#   of both folders: voice prefix & "0010" & phrase number & ".wav"
# Effects are shaped with sox, voices spoken by espeak-ng. Without those tools it says so and
# ends without error.
set -euo pipefail

out=${1:?usage: make_sounds.sh OUTDIR [PHRASES]}
phrases=${2:-}
for tool in sox espeak-ng; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "make_sounds: $tool is missing; no sound files made (the client plays without them)"
    exit 0
  fi
done

mkdir -p "$out/music" "$out/mj" "$out/zvrka"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fmt=(-r 22050 -b 16 -c 1)
syn() { sox -q -n "${fmt[@]}" "$@"; }

# ---- effects ----------------------------------------------------------------------------------
music=$out/music

# A tile set down on the table: a short wooden knock.
syn "$work/k1.wav" synth 0.07 sine 950 fade q 0.002 0.07 0.06
syn "$work/k2.wav" synth 0.07 pinknoise lowpass 2500 fade q 0.001 0.07 0.065 vol 0.6
sox -q -m "$work/k1.wav" "$work/k2.wav" "$music/dapai.wav" vol 0.9

# A tile taken from the wall: a lighter, higher click.
syn "$music/qupai.wav" synth 0.05 whitenoise vol 0.5 highpass 2500 fade q 0.001 0.05 0.045

# The shuffle: tiles rattling for a second.
syn "$music/xipai.wav" synth 1.2 brownnoise vol 0.9 tremolo 22 90 highpass 300 fade q 0.05 1.2 0.3

# The dice: a handful of knocks, closer together as they settle.
syn "$work/die.wav" synth 0.04 pinknoise lowpass 4000 fade q 0.001 0.04 0.035
parts=()
for gap in 0.16 0.12 0.09 0.07 0.05 0.04; do
  syn "$work/gap$gap.wav" trim 0 "$gap"
  parts+=("$work/die.wav" "$work/gap$gap.wav")
done
sox -q "${parts[@]}" "$music/zhise.wav"

# A prompt: two rising chime notes.
syn "$work/c1.wav" synth 0.14 sine 880 fade q 0.005 0.14 0.08 vol 0.5
syn "$work/c2.wav" synth 0.3 sine 1320 fade q 0.005 0.3 0.25 vol 0.5
sox -q "$work/c1.wav" "$work/c2.wav" "$music/tishi.wav"

# The background tune: a plucked pentatonic melody over a soft drone, made to loop.
notes=(E4 G4 A4 G4 E4 D4 C4 D4 E4 G4 A4 C5 A4 G4 E4 D4 E4 D4 C4 A3 C4 D4 E4 G4 E4 D4 C4 C4)
melody=()
for i in "${!notes[@]}"; do
  syn "$work/n$i.wav" synth 0.4 pluck "${notes[$i]}" fade q 0.005 0.4 0.15 vol 0.45
  melody+=("$work/n$i.wav")
done
sox -q "${melody[@]}" "$work/melody.wav"
len=$(soxi -D "$work/melody.wav")
syn "$work/drone.wav" synth "$len" sine C3 sine G3 tremolo 0.25 40 fade q 0.3 "$len" 0.3 vol 0.12
sox -q -m "$work/melody.wav" "$work/drone.wav" "$music/majiang.wav"

# ---- Mandarin voices --------------------------------------------------------------------------
# Names: "v" & voice set "00" & voice code & sex & voice kind & ending. In this set the tile
# digit 2 is bamboo, 8 characters and 4 dots (the callers swap 4 and 8 for it).
numerals=(一 二 三 四 五 六 七 八 九)
declare -A suit_word=([2]=条 [8]=万 [4]=筒)
declare -A action_word=([01]=吃 [02]=碰 [03]=杠 [09]=胡)

speak() {  # speak VOICE TEXT FILE
  espeak-ng -v "$1" -s 150 -w "$work/$(basename "$3").raw.wav" "$2"
  sox -q "$work/$(basename "$3").raw.wav" "${fmt[@]}" "$3" norm -3
}

voice_set() {  # voice_set PREFIX ESPEAK_VOICE
  local prefix=$1 voice=$2 digit rank ending
  for digit in 2 8 4; do
    for rank in 1 2 3 4 5 6 7 8 9; do
      speak "$voice" "${numerals[$((rank - 1))]}${suit_word[$digit]}" "$out/mj/${prefix}${digit}${rank}.wav"
    done
  done
  for ending in 01 02 03 09; do
    speak "$voice" "${action_word[$ending]}" "$out/mj/${prefix}${ending}.wav"
  done
}

# The first phrase list: "n=text" lines of the [Phrase1] section.
phrase_voices() {  # phrase_voices PREFIX ESPEAK_VOICE
  [ -n "$phrases" ] || return 0
  local n text
  while IFS='=' read -r n text; do
    speak "$2" "$text" "$out/mj/${1}0010${n}.wav"
  done < <(awk '/^\[/{s=($0=="[Phrase1]")} s && /^[0-9]+=/' "$phrases")
}

pids=()
for v in "v003013 cmn+m3" "v001002 cmn+f2" "v002002 cmn+f4" "v003003 cmn+f3"; do
  phrase_voices $v & pids+=($!)
done
voice_set v003013 cmn+m3 & pids+=($!)
voice_set v001002 cmn+f2 & pids+=($!)
voice_set v002002 cmn+f4 & pids+=($!)
voice_set v003003 cmn+f3 & pids+=($!)
for pid in "${pids[@]}"; do wait "$pid"; done
cp "$out"/mj/v*.wav "$out/zvrka/"

echo "make_sounds: $(find "$out" -name '*.wav' | wc -l) sound files in $out"
