#!/usr/bin/env bash
# Makes the disc-menu templates' music loops and motion background, and the
# program's silent menu music, into content/. Run by hand when they change;
# the results are content files of the repository.
#
#   bash scripts/make-menu-media.sh [BUILD_DIR]
#
# Music is synthesised with sox (plucked and pad chords, a bass line, a light
# beat where it fits), then encoded to MP3 by ffmpeg. The motion background
# of the "Aurora" template is drawn by the template art generator
# (qfu_menu_artgen --motion, from BUILD_DIR) and encoded to H.264.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
out=$top/content/template
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rate=48000

# chord FILE SECONDS TYPE ARPEGGIO-STEP NOTE... : the notes started
# ARPEGGIO-STEP seconds apart, each ringing to the end, mixed to mono.
chord() {
    local file=$1 len=$2 type=$3 step=$4
    shift 4
    local synth=() delays=() i=0
    for n in "$@"; do
        synth+=("$type" "$n")
        delays+=("$(echo "$i * $step" | bc -l)")
        i=$((i + 1))
    done
    sox -r $rate -c $# -n -c 1 "$file" synth "$len" "${synth[@]}" delay "${delays[@]}" remix - \
        fade q 0.01 "$len" 0.4 trim 0 "$len"
}

# seq OUT FILE... : the files one after the other.
seq_join() {
    local outfile=$1
    shift
    sox "$@" "$outfile"
}

# bassline FILE SECONDS-PER-NOTE NOTE...
bassline() {
    local file=$1 len=$2
    shift 2
    local parts=() i=0
    for n in "$@"; do
        sox -r $rate -c 2 -n -c 1 "$work/bass$i.wav" synth "$len" sine "$n" triangle "$n" remix - \
            fade q 0.02 "$len" 0.3 gain -6
        parts+=("$work/bass$i.wav")
        i=$((i + 1))
    done
    sox "${parts[@]}" "$file"
}

# beat FILE SECONDS BEATS: a soft kick on every beat.
beat() {
    local file=$1 len=$2 beats=$3
    local one
    one=$(echo "$len / $beats" | bc -l)
    sox -r $rate -c 1 -n "$work/kick.wav" synth 0.18 sine 90:40 fade q 0.002 0.18 0.16 gain -2
    sox "$work/kick.wav" "$work/kickpad.wav" pad 0 "$(echo "$one - 0.18" | bc -l)"
    local parts=()
    for _ in $(seq "$beats"); do parts+=("$work/kickpad.wav"); done
    sox "${parts[@]}" "$file"
}

# finish NAME WAV...: mix, reverb, level, short fades so the loop restarts
# without a click, MP3.
finish() {
    local dest=$1
    shift
    sox -m "$@" "$work/mix.wav"
    local len
    len=$(soxi -D "$work/mix.wav")
    sox "$work/mix.wav" -c 2 "$work/final.wav" reverb 40 50 70 gain -n -4 fade q 0.05 "$len" 0.6
    mkdir -p "$(dirname "$dest")"
    ffmpeg -v error -y -i "$work/final.wav" -c:a libmp3lame -b:a 112k -ar 48000 "$dest"
    echo "$dest: $(soxi -D "$work/final.wav") s"
}

progression() { # TYPE STEP SECONDS-PER-CHORD "chord notes" ...
    local type=$1 step=$2 len=$3
    shift 3
    local parts=() i=0
    for c in "$@"; do
        # shellcheck disable=SC2086
        chord "$work/c$i.wav" "$len" "$type" "$step" $c
        parts+=("$work/c$i.wav")
        i=$((i + 1))
    done
    seq_join "$work/prog.wav" "${parts[@]}" "${parts[@]}"
}

# Basic: calm plucked arpeggios, C G Am F.
progression pluck 0.18 2.5 "C4 E4 G4 C5" "B3 D4 G4 D5" "A3 C4 E4 A4" "A3 C4 F4 C5"
cp "$work/prog.wav" "$work/basic.wav"
bassline "$work/basicbass.wav" 2.5 C2 G2 A2 F2 C2 G2 A2 F2
finish "$out/19basic/music.mp3" "$work/basic.wav" "$work/basicbass.wav"

# Party: quick plucks over a beat, 120 beats a minute.
progression pluck 0.06 2 "C4 E4 G4 C5 E5" "A3 C4 E4 A4 C5" "F3 A3 C4 F4 A4" "G3 B3 D4 G4 B4"
cp "$work/prog.wav" "$work/party.wav"
bassline "$work/partybass.wav" 1 C2 C3 A1 A2 F1 F2 G1 G2 C2 C3 A1 A2 F1 F2 G1 G2
beat "$work/partybeat.wav" 16 32
finish "$out/00party/music.mp3" "$work/party.wav" "$work/partybass.wav" "$work/partybeat.wav"

# Christmas: bell-like chords ringing out.
progression sine 0.12 2.5 "G4 B4 D5 G5" "C5 E5 G5 C6" "D4 F#4 A4 D5" "G4 B4 D5 G5"
sox "$work/prog.wav" "$work/xmas.wav" tremolo 6 20
bassline "$work/xmasbass.wav" 2.5 G2 C3 D2 G2 G2 C3 D2 G2
finish "$out/64xmas/music.mp3" "$work/xmas.wav" "$work/xmasbass.wav"

# Vacation: warm seventh chords.
progression pluck 0.1 2.5 "F3 A3 C4 E4" "E3 G3 B3 D4" "D3 F3 A3 C4" "C3 E3 G3 B3"
cp "$work/prog.wav" "$work/vac.wav"
progression triangle 0 2.5 "F4 A4 E5" "E4 G4 D5" "D4 F4 C5" "C4 E4 B4"
sox "$work/prog.wav" "$work/vacpad.wav" gain -14
bassline "$work/vacbass.wav" 2.5 F2 E2 D2 C2 F2 E2 D2 C2
finish "$out/69vacation/music.mp3" "$work/vac.wav" "$work/vacpad.wav" "$work/vacbass.wav"

# Elegant: slow strings in A minor.
progression sawtooth 0 3 "A3 C4 E4" "D3 F3 A3" "E3 G#3 B3" "A3 C4 E4"
sox "$work/prog.wav" "$work/eleg.wav" lowpass 1400 gain -10 tremolo 5 15
progression pluck 0.3 3 "A4 C5 E5" "F4 A4 D5" "G#4 B4 E5" "A4 C5 E5"
sox "$work/prog.wav" "$work/elegpl.wav" gain -4
finish "$out/72elegant/music.mp3" "$work/eleg.wav" "$work/elegpl.wav"

# Cinema: brassy fanfare chords.
progression square 0 2 "C4 E4 G4" "F4 A4 C5" "G4 B4 D5" "C4 E4 G4 C5"
sox "$work/prog.wav" "$work/cine.wav" lowpass 1800 gain -12
bassline "$work/cinebass.wav" 1 C2 C2 F2 F2 G2 G2 C2 C2 C2 C2 F2 F2 G2 G2 C2 C2
beat "$work/cinebeat.wav" 16 8
finish "$out/80cinema/music.mp3" "$work/cine.wav" "$work/cinebass.wav" "$work/cinebeat.wav"

# Aurora: slow shimmering pads.
progression sine 0.4 4 "D4 F#4 A4 E5" "B3 D4 F#4 C#5" "G3 B3 D4 A4" "A3 C#4 E4 B4"
sox "$work/prog.wav" "$work/aur.wav" tremolo 3 30 gain -3
bassline "$work/aurbass.wav" 4 D2 B1 G1 A1 D2 B1 G1 A1
finish "$out/85aurora/music.mp3" "$work/aur.wav" "$work/aurbass.wav"

# The preview's silence for a menu without music: 30 seconds.
ffmpeg -v error -y -f lavfi -i "anullsrc=r=48000:cl=stereo" -t 30 -c:a libmp3lame -b:a 32k \
    "$top/content/music/silence.mp3"

# The Aurora template's motion background: 8 seconds that loop seamlessly.
if [ -x "$build/bin/qfu_menu_artgen" ]; then
    "$build/bin/qfu_menu_artgen" --motion 85aurora "$work/frames"
    ffmpeg -v error -y -framerate 25 -i "$work/frames/f%04d.png" -c:v libx264 -preset slow -crf 26 \
        -pix_fmt yuv420p -movflags +faststart "$out/85aurora/motion.mp4"
    echo "$out/85aurora/motion.mp4"
else
    echo "no $build/bin/qfu_menu_artgen: build first for the motion background" >&2
    exit 1
fi
