#!/usr/bin/env python3
"""Writes resources/StarterPreset.corvane, the state a fresh instance applies at construction, and the
factory presets in presets/.

The parameter list comes from the renderer (`corvane-render --list-parameters`, tab-separated:
index, id, name, default, text, kind); every identifier but "Mix" is written with its default value,
unless StarterPreset.txt beside this script names another value for it. Overrides for identifiers the
list does not contain are reported and skipped, so the script works on any list.

Regenerate after the parameter list changed (for example after merging new effects or modulators):

    cmake --build build -j2 --target corvane-render
    python3 tools/starter-preset/make-starter-preset.py --render build/tools/corvane-render/corvane-render

then rebuild (the preset is embedded) and commit resources/StarterPreset.corvane.
A saved listing can be used instead of the renderer: --list FILE.

The factory library comes from the descriptions in factory/<Folder>/<Name>.txt beside this script:

    python3 tools/starter-preset/make-starter-preset.py --render build/tools/corvane-render/corvane-render \\
        --factory

writes presets/<Folder>/<Name>.corvane for each of them. A factory preset stores every parameter, "Mix"
included, and is written by the renderer (`--save-state`), so it holds exactly the bytes the plug-in writes.

A description holds one `identifier = value` a line; "#" starts a comment. Values:
  0.35             a normalised value, 0 ... 1
  +0.4, -0.25      a bipolar value, -1 ... +1 (modulation amounts, macros, transform X and Y,
                   LFO frequency and scale), stored as (value + 1) / 2: 0.5 is "no modulation"
  Delay, Low Pass  a choice by its text (slot types, effect, filter and distortion types, orders,
                   shapes, transform types, LFO shapes and sync types)
  8 voices         the voice count
  0.25 Hz          a free-running LFO's rate
  12 ms            a delay or diffuser time
  1200 Hz          a filter or all-pass cutoff
A factory description starts with comment lines that describe the sound, then one "# tags: ..." line
(for example: wide, moving, special); docs/PRESETS.md and its test read both.
"""

import argparse
import math
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
FACTORY_SOURCES = os.path.join(HERE, "factory")
FACTORY_PRESETS = os.path.join(ROOT, "presets")
# The starter preset leaves Mix alone so that a fresh instance keeps the Mix default.
STARTER_EXCLUDED = {"Mix"}

# Choice texts by the identifier's name before its first digit or "_", in index order.
CHOICES = {
    "ProcessorType": ["None", "Allpass", "Balance", "Delay", "Diffuser", "Distortion", "Filter"],
    "DistortionType": ["Bitcrush", "Sample And Hold", "Soft Clip", "Hard Clip", "Sine", "Rectify"],
    "FilterType": ["Low Pass", "High Pass", "Band Pass", "Band Stop"],
    "FilterOrder": ["12 dB/octave", "24 dB/octave"],
    "AllpassOrder": ["1 Stage", "2 Stage", "3 Stage", "4 Stage"],
    "Shape": None,  # vector space or LFO shape, by the identifier's scope
    "Type": ["None", "Translate", "Scale", "Rotate", "Modulo", "Cosine", "Swirl", "Warp"],
    "SyncType": ["Free", "Standard", "Triplet"],
}
SPACE_SHAPES = ["Circle", "Horizontal", "Vertical", "Identity", "Inverse", "Curves", "Pyramid"]
LFO_SHAPES = ["Sine", "Cosine", "Bounce", "Square", "Saw", "Triangle"]
MAX_DELAY_MS = 49.0
LFO_MAX_HZ = 5.0
LFO_SKEW = 0.30103


def read_listing(text):
    lines = text.splitlines()
    if not lines or lines[0].split("\t")[:2] != ["index", "id"]:
        sys.exit("not a parameter listing: the first line must be the header index<TAB>id<TAB>...")
    defaults = {}
    for line in lines[1:]:
        columns = line.split("\t")
        if len(columns) < 4:
            continue
        defaults[columns[1]] = float(columns[3])
    return defaults


def check_choice_lists(listing):
    """Exits when a choice list here no longer matches the plug-in's: each listed default's text must be
    the entry of this script's list at that default (a new effect type, for one, lengthens the slot-type
    list and moves every slot-type value)."""
    for line in listing.splitlines()[1:]:
        columns = line.split("\t")
        if len(columns) < 5:
            continue
        identifier, default, text = columns[1], float(columns[3]), columns[4].strip()
        choices = choice_list(identifier)
        if not choices:
            continue
        index = round(default * (len(choices) - 1))
        if choices[index] != text:
            sys.exit("the choice list for %s no longer matches the plug-in: its default reads '%s' there, "
                     "'%s' here; update CHOICES" % (identifier, text, choices[index]))


def choice_list(identifier):
    name = re.split(r"[0-9_]", identifier, maxsplit=1)[0]
    if name == "Shape":
        return LFO_SHAPES if "_Lfo" in identifier else SPACE_SHAPES
    return CHOICES.get(name)


def normalise(identifier, text):
    """The normalised value of one description value, or raises ValueError."""
    choices = choice_list(identifier)
    if choices and text in choices:
        return choices.index(text) / (len(choices) - 1)
    number, _, unit = text.partition(" ")
    value = float(number)
    if unit == "voices" and identifier == "VoiceCount":
        if not 1 <= value <= 16:
            raise ValueError("the voice count runs from 1 to 16")
        return (value - 1) / 15
    if unit == "ms" and ("DelayTime" in identifier) and "_Effect" in identifier:
        return value / MAX_DELAY_MS
    if unit == "Hz" and identifier.startswith("Frequency_Lfo"):
        return (value / LFO_MAX_HZ) ** LFO_SKEW
    if unit == "Hz" and "Cutoff" in identifier:
        return (math.log(value - 20) / math.log(19980)) ** 2 if value > 21 else 0.0
    if unit:
        raise ValueError("unknown unit '%s' for %s" % (unit, identifier))
    if number[0] in "+-":
        return (value + 1) / 2
    return value


def read_description(path):
    overrides = {}
    with open(path, encoding="utf-8") as handle:
        for number, line in enumerate(handle, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            identifier, sep, value = (part.strip() for part in line.partition("="))
            if not sep or not identifier:
                sys.exit("%s:%d: expected 'identifier = value'" % (path, number))
            try:
                number_value = normalise(identifier, value)
            except ValueError as error:
                sys.exit("%s:%d: %s" % (path, number, error))
            if not 0.0 <= number_value <= 1.0:
                sys.exit("%s:%d: %s is outside the parameter's range" % (path, number, value))
            overrides[identifier] = number_value
    return overrides


def read_header(path):
    """(description, tags) from a factory description's leading comment lines."""
    description, tags = [], []
    with open(path, encoding="utf-8") as handle:
        for line in handle:
            if not line.startswith("#"):
                break
            text = line[1:].strip()
            if text.lower().startswith("tags:"):
                tags = [tag.strip() for tag in text[5:].split(",") if tag.strip()]
            elif text:
                description.append(text)
    return " ".join(description), tags


def factory_descriptions(folder=FACTORY_SOURCES):
    """(folder name, preset name, description path) for every factory description, sorted."""
    found = []
    for sub in sorted(os.listdir(folder)):
        if not os.path.isdir(os.path.join(folder, sub)):
            continue
        for entry in sorted(os.listdir(os.path.join(folder, sub))):
            if entry.endswith(".txt"):
                found.append((sub, entry[:-4], os.path.join(folder, sub, entry)))
    return found


def format_value(value):
    # Six significant digits, as the processor writes a double to a standard stream.
    return "%g" % value


def write_starter(defaults, overrides, output):
    values = {identifier: overrides.get(identifier, default)
              for identifier, default in defaults.items() if identifier not in STARTER_EXCLUDED}
    # Python orders strings by code point, which is the registry's order.
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', "", "<state>"]
    lines += ['  <param id="%s" val="%s"/>' % (identifier, format_value(values[identifier]))
              for identifier in sorted(values)]
    lines.append("</state>")
    with open(output, "w", encoding="utf-8", newline="\n") as handle:
        handle.write("\n".join(lines) + "\n")
    print("%s: %d parameters" % (output, len(values)), file=sys.stderr)


def write_factory(render, defaults):
    """Every parameter is set explicitly: the renderer starts from the starter preset, not the defaults."""
    written = set()
    for folder, name, path in factory_descriptions():
        overrides = read_description(path)
        for identifier in sorted(set(overrides) - set(defaults)):
            sys.exit("%s: not in the parameter list: %s" % (path, identifier))
        output = os.path.join(FACTORY_PRESETS, folder, name + ".corvane")
        os.makedirs(os.path.dirname(output), exist_ok=True)
        command = [render, "--save-state", output]
        for identifier in sorted(defaults):
            command += ["--set", "%s=%s" % (identifier, repr(overrides.get(identifier, defaults[identifier])))]
        subprocess.run(command, check=True)
        written.add(os.path.relpath(output, FACTORY_PRESETS))
    for base, _, files in os.walk(FACTORY_PRESETS):
        for entry in files:
            relative = os.path.relpath(os.path.join(base, entry), FACTORY_PRESETS)
            if relative not in written:
                print("not from a description (remove it?): presets/" + relative, file=sys.stderr)
    print("%d factory presets in %s" % (len(written), FACTORY_PRESETS), file=sys.stderr)


def main():
    parser = argparse.ArgumentParser(description="Generate the starter preset or the factory presets.")
    source = parser.add_mutually_exclusive_group(required=True)
    source.add_argument("--render", help="path of the corvane-render executable")
    source.add_argument("--list", help="a saved --list-parameters output")
    parser.add_argument("--factory", action="store_true",
                        help="write presets/ from factory/ (needs --render)")
    parser.add_argument("--description", default=os.path.join(HERE, "StarterPreset.txt"))
    parser.add_argument("--output", default=os.path.join(ROOT, "resources", "StarterPreset.corvane"))
    args = parser.parse_args()

    if args.render:
        listing = subprocess.run([args.render, "--list-parameters"], check=True, capture_output=True,
                                 text=True).stdout
    else:
        with open(args.list, encoding="utf-8") as handle:
            listing = handle.read()
    defaults = read_listing(listing)
    check_choice_lists(listing)

    if args.factory:
        if not args.render:
            sys.exit("--factory needs --render: the renderer writes the presets' bytes")
        write_factory(args.render, defaults)
        return

    overrides = read_description(args.description)
    for identifier in sorted(set(overrides) - set(defaults)):
        print("skipped, not in the parameter list: " + identifier, file=sys.stderr)
    write_starter(defaults, overrides, args.output)


if __name__ == "__main__":
    main()
