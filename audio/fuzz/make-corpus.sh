#!/bin/sh
# Makes the seeds of the audio readers' fuzz targets: short files as sox, ffmpeg, oggenc, lame, flac and
# opusenc write them.
# Run from anywhere; writes into fuzz/corpus beside this script. Needs sox, ffmpeg, oggenc, lame, flac and
# opusenc.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out="$here/corpus"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

sox -n -r 8000 -c 1 -b 16 "$work/mono.wav" synth 0.1 sine 440 gain -6
sox -n -r 22050 -c 2 -b 16 "$work/stereo.wav" synth 0.1 sine 440 sine 660 gain -6

sox "$work/mono.wav" -b 8 "$out/sox-u8-mono.wav"
sox "$work/stereo.wav" "$out/sox-s16-stereo.wav"
sox "$work/mono.wav" -b 24 "$out/sox-s24-extensible.wav"
sox "$work/mono.wav" -e floating-point -b 32 "$out/sox-float32.wav"
sox "$work/mono.wav" -e floating-point -b 64 "$out/sox-float64.wav"
sox "$work/mono.wav" -e ima-adpcm "$out/sox-ima-adpcm.wav"
sox "$work/mono.wav" -e ms-adpcm "$out/sox-ms-adpcm.wav"
sox "$work/mono.wav" -e u-law "$out/sox-ulaw.wav"

ffmpeg -nostdin -v error -y -i "$work/mono.wav" -c:a pcm_s24le "$out/ffmpeg-s24-extensible.wav"
ffmpeg -nostdin -v error -y -i "$work/mono.wav" -c:a pcm_f32le "$out/ffmpeg-float-extensible.wav"
ffmpeg -nostdin -v error -y -i "$work/mono.wav" -rf64 always "$out/ffmpeg-rf64.wav"
ffmpeg -nostdin -v error -y -i "$work/stereo.wav" -c:a libvorbis -q:a 0 "$out/ffmpeg-vorbis.ogg"

oggenc -Q -q 0 "$work/mono.wav" -o "$out/oggenc-mono.ogg"
oggenc -Q -q 0 -s 1 "$work/stereo.wav" -o "$work/a.ogg"
oggenc -Q -q 0 -s 2 "$work/mono.wav" -o "$work/b.ogg"
cat "$work/a.ogg" "$work/b.ogg" > "$out/oggenc-chained.ogg"
cat "$work/b.ogg" "$work/b.ogg" > "$out/oggenc-chained-one-serial.ogg"

lame --quiet -b 32 "$work/mono.wav" "$work/lame.mp3"
lame --quiet --decode "$work/lame.mp3" "$out/lame-decoded.wav"
cp "$work/lame.mp3" "$out/lame.mp3"

# The other forms with chunks, whole and with their header as a writer of a stream puts it at the start (a
# killed writer leaves it so), and small files whose chunks state gigabytes.
sox "$work/mono.wav" "$out/sox-s16.aiff"
sox "$work/mono.wav" -e floating-point -b 32 "$out/sox-float32.aifc"
sox "$work/mono.wav" "$out/sox-s16.au"
sox "$work/mono.wav" "$out/sox-s16.w64"
for form in aiff au w64; do
    sox "$work/mono.wav" -t raw - | sox -t raw -r 8000 -c 1 -e signed -b 16 - -t $form - | cat >"$out/sox-streamed.$form"
    ffmpeg -nostdin -v error -i "$work/mono.wav" -f $form - | cat >"$out/ffmpeg-streamed.$form"
done
# An INFO list of 4 GB whose one text states almost 2 GB, after the sound and before it; an AIFF name of
# almost 2 GB after the sound.
cp "$out/sox-s16-stereo.wav" "$out/list-of-4-gb-after-the-sound.wav"
printf 'LIST\360\377\377\377INFOISFT\360\377\377\177Lavf' >>"$out/list-of-4-gb-after-the-sound.wav"
{
    head -c 36 "$out/sox-u8-mono.wav"
    printf 'LIST\360\377\377\377INFOISFT\360\377\377\177Lavf'
    tail -c +37 "$out/sox-u8-mono.wav"
} >"$out/list-of-4-gb-before-the-sound.wav"
cp "$out/sox-s16.aiff" "$out/name-of-2-gb-after-the-sound.aiff"
printf 'NAME\177\377\377\360Lavf' >>"$out/name-of-2-gb-after-the-sound.aiff"

# FLAC, Ogg Opus and MPEG-4 files (AAC and ALAC, the index before the sound and after it, a video's sound
# track), and the same cut short.
flac -s -f "$work/mono.wav" -o "$out/flac-mono.flac"
sox "$work/stereo.wav" -b 24 "$work/stereo24.wav"
flac -s -f -8 "$work/stereo24.wav" -o "$out/flac-s24-stereo.flac"
ffmpeg -nostdin -v error -y -i "$work/mono.wav" -c:a flac -f ogg "$out/ffmpeg-flac.oga"
opusenc --quiet --bitrate 16 "$work/mono.wav" "$out/opusenc-mono.opus"
opusenc --quiet --bitrate 32 "$work/stereo.wav" "$out/opusenc-stereo.opus"
ffmpeg -nostdin -v error -y -i "$work/stereo.wav" -c:a libopus -b:a 24k "$out/ffmpeg-opus.ogg"
ffmpeg -nostdin -v error -y -i "$work/mono.wav" -c:a aac -b:a 16k "$out/ffmpeg-aac.m4a"
ffmpeg -nostdin -v error -y -i "$work/mono.wav" -c:a aac -b:a 16k -movflags +faststart "$out/ffmpeg-aac-head-first.m4a"
ffmpeg -nostdin -v error -y -i "$work/mono.wav" -c:a alac "$out/ffmpeg-alac.m4a"
ffmpeg -nostdin -v error -y -i "$work/mono.wav" -c:a aac -b:a 16k -f adts "$out/ffmpeg-aac.aac"
ffmpeg -nostdin -v error -y -i "$work/mono.wav" -f lavfi -i testsrc=size=16x16:rate=5 -map 1:v -map 0:a \
    -shortest -c:v mpeg4 -c:a aac -b:a 16k "$out/ffmpeg-aac-with-video.mp4"
for seed in flac-mono.flac opusenc-mono.opus ffmpeg-aac-head-first.m4a; do
    size=$(wc -c <"$out/$seed")
    head -c $((size * 2 / 3)) "$out/$seed" >"$out/cut-$seed"
done
