#!/bin/sh
# Makes the Video CD placeholder sequences content/avseq01.npal (PAL) and
# content/avseq01.ntsc (NTSC): one second of black picture and silence as a
# Video CD MPEG-1 program stream. A Video CD needs at least one sequence
# track; the photo stills live in segments, so the disc carries this one.
set -e
out="$(dirname "$0")/../content"
for norm in pal ntsc; do
  ext=$([ "$norm" = pal ] && echo npal || echo ntsc)
  size=$([ "$norm" = pal ] && echo 352x288 || echo 352x240)
  rate=$([ "$norm" = pal ] && echo 25 || echo 30000/1001)
  ffmpeg -nostdin -hide_banner -v error -y \
    -f lavfi -i "color=c=black:s=$size:r=$rate:d=1" \
    -f lavfi -i "anullsrc=r=44100:cl=stereo" -t 1 \
    -target "$norm-vcd" -f vcd "$out/avseq01.$ext"
done
