#!/usr/bin/env python3
"""Renders every factory preset through a fixed test programme and measures what it does to it.

The programme is made here, by our own synthesis, each part at -6 dBFS peak and the same on both channels
(a mono source): a drum loop (kick, snare, hi-hat; 120 bpm, two bars), a sustained chord and bursts of
pink noise, with silence between them. For each preset the script reports:

  loudness  the output's level against the input's, in dB: the mean over the three parts of the
            difference of their RMS levels (both channels); each part's window runs on into the silence
            after it, so a tail and the renderer's timing (limiter look-ahead or none) count the same
  peak      the highest output sample in dBFS
  width     side/mid energy of the whole output in dB (-inf for a mono output)
  movement  how much the output changes over the 4 s of the steady chord: the standard deviation of the
            level of 24 third-octave bands (100 Hz ... 16 kHz) from one 91 ms frame to the next (the chord
            repeats exactly every frame), averaged over the bands that carry sound and over both
            channels, in dB; a preset that does not move measures 0
and draws a small spectrogram of the output (mid channel, 50 Hz ... 16 kHz, log frequency).

Targets (checked with --check, which the test suite runs):
  - no preset clips: peak below 0 dBFS;
  - loudness within 4 dB of the input, unless the preset is tagged "special";
  - a preset tagged "wide" has a width above -12 dB;
  - a preset tagged "moving" has a movement of at least 1 dB.

Usage:
  preset-report.py --render build/tools/corvane-render/corvane-render            writes docs/PRESETS.md
  preset-report.py --render ... --check                                         checks the targets only
Only the Python standard library is used, so that the check runs wherever the tests run.
"""

import argparse
import array
import concurrent.futures
import importlib.util
import math
import os
import random
import struct
import subprocess
import sys
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
RATE = 44100
INPUT_PEAK_DB = -6.0
GAP_SECONDS = 0.5
TEMPO = 120.0

LOUDNESS_TOLERANCE_DB = 4.0
WIDE_MINIMUM_DB = -12.0
MOVING_MINIMUM_DB = 1.0
PERIOD = 4000  # samples; the steady chord repeats this often (about 91 ms)
BAND_EDGES = [88.0 * 2 ** (k / 3) for k in range(25)]  # third octaves centred on 100 Hz ... 16 kHz
BAND_FLOOR_DB = 40.0  # bands this far below the loudest band carry no sound worth following

IMAGE_WIDTH, IMAGE_HEIGHT = 200, 80
IMAGE_LOW_HZ, IMAGE_HIGH_HZ = 50.0, 16000.0
IMAGE_RANGE_DB = 80.0


def load_generator():
    spec = importlib.util.spec_from_file_location(
        "make_starter_preset", os.path.join(ROOT, "tools", "starter-preset", "make-starter-preset.py"))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


# ---------------------------------------------------------------------------------------------- signals

def scaled_to_peak(samples, peak_db=INPUT_PEAK_DB):
    peak = max(abs(x) for x in samples)
    gain = 10 ** (peak_db / 20) / peak
    return [x * gain for x in samples]


def drum_loop(noise):
    seconds_per_beat = 60.0 / TEMPO
    length = int(8 * seconds_per_beat * RATE)
    out = [0.0] * length

    def add(start, voice):
        for i, x in enumerate(voice):
            if start + i < length:
                out[start + i] += x

    kick_length = int(0.35 * RATE)
    kick, phase = [], 0.0
    for i in range(kick_length):
        t = i / RATE
        phase += 2 * math.pi * (45.0 + 110.0 * math.exp(-t * 30.0)) / RATE
        kick.append(math.sin(phase) * math.exp(-t * 9.0))
    snare_length = int(0.2 * RATE)
    snare = [(0.6 * (noise.random() * 2 - 1) + 0.5 * math.sin(2 * math.pi * 190.0 * i / RATE))
             * math.exp(-i / RATE * 22.0) for i in range(snare_length)]
    hat_length = int(0.05 * RATE)
    hat, last = [], 0.0
    for i in range(hat_length):
        white = noise.random() * 2 - 1
        hat.append(0.35 * (white - last) * math.exp(-i / RATE * 80.0))  # a first difference: bright
        last = white

    for beat in range(8):
        start = int(beat * seconds_per_beat * RATE)
        if beat % 2 == 0:
            add(start, kick)
        else:
            add(start, snare)
        if beat == 6:
            add(start + int(0.75 * seconds_per_beat * RATE), kick)
        for eighth in range(2):
            add(start + int(eighth * seconds_per_beat / 2 * RATE), hat)
    return scaled_to_peak(out)


def chord():
    length = 4 * RATE
    # A minor seventh over a low A in just intonation, every partial a multiple of RATE / PERIOD: the chord
    # repeats exactly every PERIOD samples, so frames PERIOD apart measure alike unless the preset moves.
    notes = [k * RATE / PERIOD for k in (10, 20, 24, 30, 36)]
    # A soft saw, six harmonics falling as 1/h, read from one cycle's table.
    table_size = 4096
    table = [sum(math.sin(2 * math.pi * h * i / table_size) / h for h in range(1, 7)) for i in range(table_size)]
    out = [0.0] * length
    for f in notes:
        increment = f * table_size / RATE
        for i in range(length):
            out[i] += table[int(i * increment) % table_size]
    ramp = int(0.02 * RATE)
    return scaled_to_peak([x * min(1.0, i / ramp, (length - 1 - i) / ramp) for i, x in enumerate(out)])


def noise_bursts(noise):
    """Four bursts of pink noise (white noise through a three-pole approximation of a -3 dB/octave slope)."""
    burst, pause = int(0.25 * RATE), int(0.25 * RATE)
    ramp = int(0.005 * RATE)
    out = []
    b0 = b1 = b2 = 0.0
    for _ in range(4):
        for i in range(burst):
            white = noise.random() * 2 - 1
            b0 = 0.99765 * b0 + white * 0.0990460
            b1 = 0.96300 * b1 + white * 0.2965164
            b2 = 0.57000 * b2 + white * 1.0526913
            out.append((b0 + b1 + b2 + white * 0.1848) * min(1.0, i / ramp, (burst - 1 - i) / ramp))
        out += [0.0] * pause
    return scaled_to_peak(out)


def programme():
    """The whole mono test programme and its parts as (name, start, end) in samples."""
    noise = random.Random(19)
    gap = [0.0] * int(GAP_SECONDS * RATE)
    samples, parts = list(gap), []
    for name, part in (("drums", drum_loop(noise)), ("chord", chord()), ("noise", noise_bursts(noise))):
        parts.append((name, len(samples), len(samples) + len(part)))
        samples += part + gap
    return samples, parts


# ---------------------------------------------------------------------------------------------- files

def write_wav(path, left, right):
    frames = array.array("f", [0.0]) * (2 * len(left))
    frames[0::2] = array.array("f", left)
    frames[1::2] = array.array("f", right)
    data = frames.tobytes() if sys.byteorder == "little" else _swapped(frames)
    header = struct.pack("<4sI4s4sIHHIIHH4sI", b"RIFF", 36 + len(data), b"WAVE", b"fmt ", 16, 3, 2, RATE,
                         RATE * 8, 8, 32, b"data", len(data))
    with open(path, "wb") as handle:
        handle.write(header + data)


def _swapped(frames):
    copy = array.array("f", frames)
    copy.byteswap()
    return copy.tobytes()


def read_wav(path):
    """(left, right) of a 32-bit float or 16-bit stereo WAV file."""
    with open(path, "rb") as handle:
        data = handle.read()
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise ValueError("not a WAV file: " + path)
    position, fmt, samples = 12, None, None
    while position + 8 <= len(data):
        chunk, size = struct.unpack("<4sI", data[position:position + 8])
        body = data[position + 8:position + 8 + size]
        if chunk == b"fmt ":
            fmt = struct.unpack("<HHIIHH", body[:16])
        elif chunk == b"data":
            samples = body
        position += 8 + size + (size & 1)
    code, channels, _, _, _, bits = fmt
    if code in (3, 0xFFFE) and bits == 32:
        values = array.array("f")
        values.frombytes(samples[:len(samples) // 4 * 4])
    elif bits == 16:
        values = array.array("h")
        values.frombytes(samples[:len(samples) // 2 * 2])
        values = array.array("f", [x / 32768.0 for x in values])
    else:
        raise ValueError("unsupported WAV format in " + path)
    if sys.byteorder != "little":
        values.byteswap()
    if channels == 1:
        return values, values
    return values[0::channels], values[1::channels]


# ---------------------------------------------------------------------------------------------- analysis

def energy(samples):
    return math.fsum(x * x for x in samples)


def db(value, floor=1e-20):
    return 10 * math.log10(max(value, floor))


def fft(values):
    """In-place iterative radix-2 FFT of a list of complex numbers (length a power of two)."""
    n = len(values)
    j = 0
    for i in range(1, n):
        bit = n >> 1
        while j & bit:
            j ^= bit
            bit >>= 1
        j |= bit
        if i < j:
            values[i], values[j] = values[j], values[i]
    size = 2
    while size <= n:
        step = complex(math.cos(-2 * math.pi / size), math.sin(-2 * math.pi / size))
        half = size // 2
        twiddles = [1.0 + 0j]
        for _ in range(half - 1):
            twiddles.append(twiddles[-1] * step)
        for start in range(0, n, size):
            for k in range(half):
                a = values[start + k]
                b = values[start + k + half] * twiddles[k]
                values[start + k] = a + b
                values[start + k + half] = a - b
        size *= 2
    return values


_windows = {}


def power_spectrum(samples, start, size):
    window = _windows.get(size)
    if window is None:
        window = _windows[size] = [0.5 - 0.5 * math.cos(2 * math.pi * i / size) for i in range(size)]
    frame = samples[start:start + size]
    values = fft([complex(x * w, 0.0) for x, w in zip(frame, window)] + [0j] * (size - len(frame)))
    return [abs(v) ** 2 for v in values[:size // 2]]


def band_levels(spectrum, size):
    bins_per_hz = size / RATE
    levels = []
    for low, high in zip(BAND_EDGES, BAND_EDGES[1:]):
        first, last = int(low * bins_per_hz), min(len(spectrum), int(high * bins_per_hz))
        levels.append(db(math.fsum(spectrum[first:last])))
    return levels


def movement(left, right, start, end):
    """Mean standard deviation over time of the third-octave band levels, in dB (see the module text)."""
    size = 2048
    hop = PERIOD
    deviations = []
    for channel in (left, right):
        frames = [band_levels(power_spectrum(channel, position, size), size)
                  for position in range(start + int(0.2 * RATE), end - size, hop)]
        loudest = max(max(frame) for frame in frames)
        for band in range(len(BAND_EDGES) - 1):
            # A band that falls silent counts as far down as the floor, not as minus infinity.
            levels = [max(frame[band], loudest - 2 * BAND_FLOOR_DB) for frame in frames]
            mean = sum(levels) / len(levels)
            if mean < loudest - BAND_FLOOR_DB:
                continue
            deviations.append(math.sqrt(sum((x - mean) ** 2 for x in levels) / len(levels)))
    return sum(deviations) / len(deviations) if deviations else 0.0


def measure(dry, parts, left, right):
    length = min(len(left), len(right))
    peak = max(max(left), -min(left), max(right), -min(right), 1e-12)
    gap = int(GAP_SECONDS * RATE)
    differences = {}
    for name, start, end in parts:
        window_end = min(length, end + gap)
        wet = (energy(left[start:window_end]) + energy(right[start:window_end])) / 2
        differences[name] = db(wet) - db(energy(dry[start:end]))
    sum_l, sum_r = energy(left[:length]), energy(right[:length])
    cross = math.fsum(a * b for a, b in zip(left, right))
    mid, side = sum_l + sum_r + 2 * cross, sum_l + sum_r - 2 * cross
    _, chord_start, chord_end = next(part for part in parts if part[0] == "chord")
    return {
        "loudness": sum(differences.values()) / len(differences),
        "parts": differences,
        "peak": 20 * math.log10(peak),
        "width": db(side / mid, 0.0) if side > 0 and mid > 0 else -math.inf,
        "movement": movement(left, right, chord_start, chord_end),
    }


def failures(measured, tags):
    found = []
    if measured["peak"] >= 0.0:
        found.append("clips: peak %+.2f dBFS" % measured["peak"])
    if "special" not in tags and abs(measured["loudness"]) > LOUDNESS_TOLERANCE_DB:
        found.append("loudness %+.1f dB is more than %g dB from the input" % (measured["loudness"],
                                                                             LOUDNESS_TOLERANCE_DB))
    if "wide" in tags and not measured["width"] > WIDE_MINIMUM_DB:
        found.append("tagged wide, but side/mid is %.1f dB" % measured["width"])
    if "moving" in tags and measured["movement"] < MOVING_MINIMUM_DB:
        found.append("tagged moving, but movement is %.2f dB" % measured["movement"])
    return found


# ---------------------------------------------------------------------------------------------- image

def palette(level):
    """Dark blue through violet and orange to pale yellow for 0 ... 1."""
    stops = [(0.0, (8, 8, 24)), (0.35, (70, 20, 110)), (0.65, (200, 70, 60)), (0.85, (245, 170, 40)),
             (1.0, (255, 250, 200))]
    for (a, ca), (b, cb) in zip(stops, stops[1:]):
        if level <= b:
            f = (level - a) / (b - a)
            return bytes(int(round(x + (y - x) * f)) for x, y in zip(ca, cb))
    return bytes(stops[-1][1])


def spectrogram_png(path, left, right):
    size = 1024
    mid = [(a + b) * 0.5 for a, b in zip(left, right)]
    hop = max(1, (len(mid) - size) // (IMAGE_WIDTH - 1))
    columns = []
    ratio = IMAGE_HIGH_HZ / IMAGE_LOW_HZ
    edges = [IMAGE_LOW_HZ * ratio ** (row / IMAGE_HEIGHT) * size / RATE for row in range(IMAGE_HEIGHT + 1)]
    for column in range(IMAGE_WIDTH):
        spectrum = power_spectrum(mid, column * hop, size)
        levels = []
        for row in range(IMAGE_HEIGHT):
            first, last = int(edges[row]), max(int(edges[row]) + 1, int(edges[row + 1]))
            levels.append(db(max(spectrum[first:last]) / (size * size / 16)))
        columns.append(levels)
    rows = []
    for row in range(IMAGE_HEIGHT - 1, -1, -1):  # high frequencies on top
        line = bytearray(b"\x00")
        for column in columns:
            line += palette(min(1.0, max(0.0, 1.0 + column[row] / IMAGE_RANGE_DB)))
        rows.append(bytes(line))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", IMAGE_WIDTH, IMAGE_HEIGHT, 8, 2, 0, 0, 0))
           + chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))
    with open(path, "wb") as handle:
        handle.write(png)


# ---------------------------------------------------------------------------------------------- report

def slug(folder, name):
    text = (folder + "-" + name).lower().replace("&", "and")
    return "".join(c if c.isalnum() else "-" for c in text).replace("--", "-").replace("--", "-").strip("-")


def format_db(value, signed=True):
    if value == -math.inf:
        return "mono"
    return ("%+.1f" if signed else "%.1f") % value


def write_report(results, path, images):
    lines = [
        "# Factory presets",
        "",
        "Generated by `tools/preset-report/preset-report.py`; do not edit. Every factory preset rendered through "
        "the same mono test programme (a synthesised drum loop, a sustained chord and noise bursts, each at "
        "-6 dBFS peak). Loudness is the output's level against the input's (mean of the three parts), peak "
        "the highest sample, width the side/mid energy of the output, movement the variation of the third-octave "
        "band levels over the 4 s chord, frame by frame (a preset that does not move: 0 dB). The pictures are spectrograms of the "
        "output's mid signal, 50 Hz to 16 kHz, over the whole programme (drums, chord, noise).",
        "",
        "Targets, checked by the test `FactoryPresets.HoldTheirTargets`: peak below 0 dBFS; loudness within "
        "%g dB unless tagged *special*; width above %g dB where tagged *wide*; movement of at least %g dB "
        "where tagged *moving*." % (LOUDNESS_TOLERANCE_DB, WIDE_MINIMUM_DB, MOVING_MINIMUM_DB),
        "",
    ]
    for folder in sorted({result["folder"] for result in results}):
        lines += ["## " + folder, "",
                  "| Preset | What it does | Tags | Loudness dB | Peak dBFS | Width dB | Movement dB | Spectrogram |",
                  "|---|---|---|---|---|---|---|---|"]
        for result in (result for result in results if result["folder"] == folder):
            m = result["measured"]
            image = "![%s](%s/%s.png)" % (result["name"], images, result["slug"])
            lines.append("| %s | %s | %s | %s | %s | %s | %.1f | %s |" % (
                result["name"], result["description"], ", ".join(result["tags"]) or "-",
                format_db(m["loudness"]), format_db(m["peak"]), format_db(m["width"]), m["movement"], image))
        lines.append("")
    with open(path, "w", encoding="utf-8", newline="\n") as handle:
        handle.write("\n".join(lines))


def main():
    parser = argparse.ArgumentParser(description="Render and measure the factory presets.")
    parser.add_argument("--render", required=True, help="path of the corvane-render executable")
    parser.add_argument("--check", action="store_true", help="check the targets; write nothing")
    parser.add_argument("--only", help="measure only presets whose name contains this text")
    parser.add_argument("--jobs", type=int, default=2)
    args = parser.parse_args()

    generator = load_generator()
    presets = []
    for folder, name, source in generator.factory_descriptions():
        description, tags = generator.read_header(source)
        preset = os.path.join(ROOT, "presets", folder, name + ".corvane")
        if args.only and args.only.lower() not in name.lower():
            continue
        presets.append({"folder": folder, "name": name, "description": description, "tags": tags,
                        "preset": preset, "slug": slug(folder, name)})

    dry, parts = programme()
    problems = []
    with tempfile.TemporaryDirectory(prefix="corvane-presets-") as work:
        input_path = os.path.join(work, "programme.wav")
        write_wav(input_path, dry, dry)

        def render(preset):
            output = os.path.join(work, preset["slug"] + ".wav")
            subprocess.run([args.render, "--preset", preset["preset"], input_path, output], check=True,
                           stdout=subprocess.DEVNULL)
            return output

        with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
            outputs = list(pool.map(render, presets))

        images = os.path.join(ROOT, "docs", "presets")
        if not args.check:
            os.makedirs(images, exist_ok=True)
        for preset, output in zip(presets, outputs):
            left, right = read_wav(output)
            preset["measured"] = m = measure(dry, parts, left, right)
            found = failures(m, preset["tags"])
            problems += ["%s/%s: %s" % (preset["folder"], preset["name"], text) for text in found]
            print("%-22s %-26s loudness %5s dB (drums %5s, chord %5s, noise %5s)  peak %5s dBFS  width %5s dB  "
                  "movement %4.1f dB  [%s]%s" % (
                      preset["folder"][:22], preset["name"][:26], format_db(m["loudness"]),
                      format_db(m["parts"]["drums"]), format_db(m["parts"]["chord"]),
                      format_db(m["parts"]["noise"]), format_db(m["peak"]), format_db(m["width"]),
                      m["movement"], ", ".join(preset["tags"]), "  FAILS" if found else ""))
            if not args.check:
                spectrogram_png(os.path.join(images, preset["slug"] + ".png"), left, right)

    report = os.path.join(ROOT, "docs", "PRESETS.md")
    if not args.check and not args.only:
        write_report(presets, report, "presets")
    elif args.check:
        # The report is made by hand (it needs a full render); a preset it does not show means it is stale.
        text = open(report, encoding="utf-8").read() if os.path.exists(report) else ""
        problems += ["docs/PRESETS.md does not show %s/%s: run this script without --check"
                     % (preset["folder"], preset["name"]) for preset in presets
                     if "| %s |" % preset["name"] not in text or preset["slug"] + ".png" not in text]
    folders = {preset["folder"] for preset in presets}
    if not args.only and (len(presets) < 32 or len(folders) < 5):
        problems.append("the library holds %d presets in %d folders; at least 32 in 5 are expected"
                        % (len(presets), len(folders)))
    for problem in problems:
        print("FAILED: " + problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
