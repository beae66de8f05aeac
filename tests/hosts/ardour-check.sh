#!/usr/bin/env bash
# Loads the built VST3 and LV2 into Ardour 7's headless session tool (Debian's `ardour`, `ardour7-lua`)
# with the Dummy back end, as a user would: on a mono track with strict I/O, fed by Ardour's noise
# generator (-18 dBFS), it prints the plug-in's I/O, the track's peak level, a few generic controls'
# values, and the level with the plug-in deactivated.
#   tests/hosts/ardour-check.sh BUILD_DIR
# Not part of ctest: Ardour is no build dependency, and its headless tool sometimes crashes around
# session saving with any plug-in; run it again before suspecting Corvane.
set -euo pipefail

uri="urn:halvikaudio:corvane"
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

-- The controls a generic editor shows, by name: how many, and the values of a few.
local function print_controls(label, plugin)
  local automatable = plugin:to_automatable()
  local count, shown = 0, {}
  for parameter in automatable:all_automatable_params():iter() do
    local control = automatable:automation_control(parameter, false)
    if not control:isnil() then
      count = count + 1
      local name = control:name():gsub("^property%-" .. "$uri:", "")
      for _, wanted in ipairs({ "Mix", "VoiceCount", "Voices", "ProcessorType1", "Slot 1 Type", "Macro_1", "Macro 1" }) do
        if name == wanted then shown[#shown + 1] = name .. " = " .. tostring(control:get_value()) end
      end
    end
  end
  print(label .. ": " .. count .. " controls; " .. table.concat(shown, ", "))
end

for _, kind in ipairs({ ARDOUR.PluginType.LV2, ARDOUR.PluginType.VST3 }) do
  local info = corvane(kind)
  assert(info, "Ardour does not list Corvane as plug-in type " .. tostring(kind))
  local label = (kind == ARDOUR.PluginType.LV2) and "LV2" or "VST3"
  print(label .. ": category " .. info.category .. ", id " .. info.unique_id)
  local track = s:new_audio_track(1, 1, nil, 1, "mono " .. label, ARDOUR.PresentationInfo.max_order,
                                  ARDOUR.TrackMode.Normal, true):front()
  track:set_strict_io(true)
  assert(track:add_processor_by_index(ARDOUR.LuaAPI.new_luaproc(s, "ACE Noise"), 0, nil, true) == 0)
  local plugin = ARDOUR.LuaAPI.new_plugin(s, info.unique_id, kind, "")
  assert(not plugin:isnil(), "Ardour cannot create the " .. label)
  assert(track:add_processor_by_index(plugin, 1, nil, true) == 0)
  local insert = plugin:to_insert()
  ARDOUR.LuaAPI.usleep(1500000)
  print(string.format("%s on a strict-I/O mono track: plug-in in %d, out %d (its own ports %d in, %d out); track peak %.1f dBFS",
    label, insert:input_streams():n_audio(), insert:output_streams():n_audio(),
    insert:natural_input_streams():n_audio(), insert:natural_output_streams():n_audio(),
    track:peak_meter():meter_level(0, ARDOUR.MeterType.MeterPeak)))
  print_controls(label, plugin)
  plugin:deactivate()
  ARDOUR.LuaAPI.usleep(1000000)
  print(string.format("%s deactivated (bypassed): track peak %.1f dBFS", label,
    track:peak_meter():meter_level(0, ARDOUR.MeterType.MeterPeak)))
end
close_session()
LUA
ardour7-lua "$work/check.lua" 2>&1 | grep -v -e '^$' -e 'Falling back to Reasonable Synth'
