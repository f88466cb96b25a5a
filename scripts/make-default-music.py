#!/usr/bin/env python3
# Makes content/music/default.mp3: python3 scripts/make-default-music.py, then
# ffmpeg -i default.wav -c:a libmp3lame -b:a 96k content/music/default.mp3
# A calm, looping piano-like arpeggio over C - Am - F - G, 32 s, for the
# default background music.
import math, struct, wave
rate = 44100
bpm = 90
beat = 60.0 / bpm
chords = [[261.63, 329.63, 392.00, 523.25], [220.00, 261.63, 329.63, 440.00],
          [174.61, 220.00, 261.63, 349.23], [196.00, 246.94, 293.66, 392.00]]
bass = [130.81, 110.00, 87.31, 98.00]
bars = 12
pattern = [0, 1, 2, 3, 2, 1, 2, 3]
dur = bars * 4 * beat
n = int(dur * rate)
out = [0.0] * n
def note(start, freq, length, amp):
    s0 = int(start * rate)
    for i in range(int(length * rate)):
        j = s0 + i
        if j >= n: break
        t = i / rate
        env = math.exp(-3.2 * t) * min(1.0, t * 200)
        v = (math.sin(2 * math.pi * freq * t) + 0.35 * math.sin(4 * math.pi * freq * t)
             + 0.12 * math.sin(6 * math.pi * freq * t))
        out[j] += amp * env * v
for bar in range(bars):
    c = bar % 4
    t0 = bar * 4 * beat
    note(t0, bass[c], 4 * beat, 0.22)
    for k, idx in enumerate(pattern):
        note(t0 + k * beat / 2, chords[c][idx], 1.6, 0.13)
peak = max(abs(x) for x in out)
fade = int(2.0 * rate)
with wave.open('default.wav', 'wb') as w:
    w.setnchannels(2); w.setsampwidth(2); w.setframerate(rate)
    frames = bytearray()
    for i, x in enumerate(out):
        g = 0.8 / peak
        if i > n - fade: g *= (n - i) / fade
        v = int(max(-1, min(1, x * g)) * 32767)
        frames += struct.pack('<hh', v, v)
    w.writeframes(bytes(frames))
