#!/usr/bin/env bash
# Loads the built VST3 and LV2 into Ardour 7's headless session tool (Debian's `ardour`, `ardour7-lua`)
# with the Dummy back end, as a user would: on a mono track with strict I/O, fed by Ardour's noise
# generator, it prints the plug-in's I/O, the track's peak level and a few generic controls' values.
#   tests/hosts/ardour-check.sh BUILD_DIR
# Not part of ctest: Ardour is no build dependency, and its headless tool sometimes crashes around
# session saving with any plug-in; run it again before suspecting Corvane.
set -euo pipefail

build=$(cd "$1" && pwd)
artefacts=$build/Corvane_artefacts/Release
command -v ardour7-lua >/dev/null || { echo "ardour7-lua not found (apt-get install ardour)" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/corvane-ardour.XXXXXX")
trap 'rm -rf "$work"' EXIT
# A private home: Ardour finds the bundles in ~/.lv2 and ~/.vst3 and keeps its caches there.
export HOME=$work/home
mkdir -p "$HOME/.lv2" "$HOME/.vst3"
cp -a "$artefacts/LV2/Corvane.lv2" "$HOME/.lv2/"
cp -a "$artefacts/VST3/Corvane.vst3" "$HOME/.vst3/"
# Ardour reads VST3s only through the cache its scanner writes.
LD_LIBRARY_PATH=/usr/lib/ardour7 /usr/lib/ardour7/ardour-vst3-scanner -f -q "$HOME/.vst3/Corvane.vst3"

cat >"$work/check.lua" <<LUA
ARDOUR.config():set_hide_dummy_backend(false)
assert(AudioEngine:set_backend("None (Dummy)", "", ""))
local s = create_session("$work/session", "session", 48000)
assert(s, "no session")

local function corvane(kind)
  for p in ARDOUR.LuaAPI.list_plugins():iter() do
    if p.name == "Corvane" and p.type == kind then return p end
  end
end

for _, kind in ipairs({ ARDOUR.PluginType.LV2, ARDOUR.PluginType.VST3 }) do
  local info = corvane(kind)
  assert(info, "Ardour does not list Corvane as " .. tostring(kind))
  local label = (kind == ARDOUR.PluginType.LV2) and "LV2" or "VST3"
  print(label .. ": category " .. info.category .. ", id " .. info.unique_id)
  local track = s:new_audio_track(1, 1, nil, 1, "mono " .. label, ARDOUR.PresentationInfo.max_order,
                                  ARDOUR.TrackMode.Normal, true):front()
  track:set_strict_io(true)
  local noise = ARDOUR.LuaAPI.new_luaproc(s, "ACE Noise")
  assert(track:add_processor_by_index(noise, 0, nil, true) == 0)
  local plugin = ARDOUR.LuaAPI.new_plugin(s, info.unique_id, kind, "")
  assert(not plugin:isnil(), "Ardour cannot create the " .. label)
  assert(track:add_processor_by_index(plugin, 1, nil, true) == 0)
  local insert = plugin:to_insert()
  ARDOUR.LuaAPI.usleep(1500000)
  print(string.format("%s on a strict-I/O mono track: plug-in in %d, out %d (its own %d in, %d out); latency %d; track peak %.1f dBFS",
    label, insert:input_streams():n_audio(), insert:output_streams():n_audio(),
    insert:natural_input_streams():n_audio(), insert:natural_output_streams():n_audio(),
    insert:effective_latency(), track:peak_meter():meter_level(0, ARDOUR.MeterType.MeterPeak)))
  GENERIC_CONTROLS(label, insert)
end
close_session()
LUA
# The generic controls' part is appended by the caller's choice of reader below.
sed -i "s/^  GENERIC_CONTROLS(label, insert)$/  print_controls(label, insert)/" "$work/check.lua"
cat "$(dirname "$0")/ardour-controls.lua" "$work/check.lua" >"$work/run.lua"
ardour7-lua "$work/run.lua" 2>&1 | grep -v -e '^$' -e 'Falling back to Reasonable Synth'
