/*
 * Turns lilv's data about LV2 plugins into plain descriptions, and makes one plugin ready to run.
 * A scan finds the plugins of a bundle by comparing resolved folders, keeps those with sound in
 * and out, and reads their controls and presets without loading plugin code. A run finds the
 * plugin by its URI, widening the search to all installed bundles when needed, checks its required
 * features and wraps it in an instance. That instance owns the buffers behind its control, event
 * and CV ports, while the caller supplies the audio buffers. Audio ports are to be connected and
 * the instance activated before its first run.
 */
#include "audio/plugins/host/Lv2World.h"

#include "audio/plugins/host/Lv2Features.h"

#include <lilv/lilv.h>
#include <lv2/atom/atom.h>
#include <lv2/port-props/port-props.h>
#include <lv2/presets/presets.h>
#include <lv2/state/state.h>
#include <lv2/units/units.h>
#include <lv2/worker/worker.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace plugins {

namespace {

// A node lilv made, freed when it goes.
struct TNode {
    LilvNode* Node;
    explicit TNode(LilvNode* node) : Node(node) {}
    ~TNode() { lilv_node_free(Node); }
    // A copy would free the same node twice, so structures that hold these nodes are passed by
    // reference.
    TNode(const TNode&) = delete;
    TNode& operator=(const TNode&) = delete;
    operator const LilvNode*() const { return Node; }
};

// For nodes that lilv still owns: the text is copied and the node left alone. A null node, or one
// that is neither string nor URI, such as a number, gives an empty string.
std::string Text(const LilvNode* node) {
    return node && (lilv_node_is_string(node) || lilv_node_is_uri(node)) ? lilv_node_as_string(node) : "";
}

// For nodes the caller must free, such as those of lilv_port_get_name or lilv_world_get. The copy
// is made before the node is freed at the end of the scope; a node lilv still owns must go through
// Text instead, or it would be freed twice.
std::string TakeText(LilvNode* node) {
    TNode owned(node);
    return Text(node);
}

// Resolves links and relative parts so that two spellings of one folder compare equal. A folder
// that cannot be resolved, for instance because it does not exist, comes back as it was given.
std::string RealFolder(const std::string& folder) {
    // With a null buffer realpath allocates the result itself, hence the free below.
    char* real = ::realpath(folder.c_str(), nullptr);
    if (!real) return folder;
    std::string result = real;
    std::free(real);
    return result;
}

// The folder in the same form RealFolder gives, so that ScanBundle can compare the two as strings.
// Bundle URIs end in a slash; it is stripped here because an unresolvable path comes back
// unchanged, slash and all. A lone "/" is kept.
std::string BundleFolderOf(const LilvPlugin* plugin) {
    char* path = lilv_file_uri_parse(lilv_node_as_uri(lilv_plugin_get_bundle_uri(plugin)), nullptr);
    std::string folder = path ? path : "";
    lilv_free(path);
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return RealFolder(folder);
}

// The URIs the port descriptions are asked with.
struct TUris {
    // The constructor's initialisers fill these in the order declared here. They are made from one
    // world and freed with this structure, which has to go before that world does.
    TNode Audio, Control, Atom, Cv, Input, Output, Integer, Toggled, Enumeration, Logarithmic, ReportsLatency,
        Latency, Unit, UnitSymbol, Designation, MinimumSize;
    explicit TUris(LilvWorld* w)
        : Audio(lilv_new_uri(w, LV2_CORE__AudioPort)), Control(lilv_new_uri(w, LV2_CORE__ControlPort)),
          Atom(lilv_new_uri(w, LV2_ATOM__AtomPort)), Cv(lilv_new_uri(w, LV2_CORE__CVPort)),
          Input(lilv_new_uri(w, LV2_CORE__InputPort)), Output(lilv_new_uri(w, LV2_CORE__OutputPort)),
          Integer(lilv_new_uri(w, LV2_CORE__integer)), Toggled(lilv_new_uri(w, LV2_CORE__toggled)),
          Enumeration(lilv_new_uri(w, LV2_CORE__enumeration)),
          Logarithmic(lilv_new_uri(w, LV2_PORT_PROPS__logarithmic)),
          ReportsLatency(lilv_new_uri(w, LV2_CORE__reportsLatency)),
          Latency(lilv_new_uri(w, LV2_CORE__latency)), Unit(lilv_new_uri(w, LV2_UNITS__unit)),
          UnitSymbol(lilv_new_uri(w, LV2_UNITS__symbol)), Designation(lilv_new_uri(w, LV2_CORE__designation)),
          MinimumSize(lilv_new_uri(w, "http://lv2plug.in/ns/ext/resize-port#minimumSize")) {}
};

// A port can be marked as the latency port in two ways: by the reportsLatency property or by a
// designation of latency. Either is enough. The direction is not looked at here, so both callers
// check for an output themselves.
bool IsLatencyPort(const LilvPlugin* plugin, const LilvPort* port, const TUris& uris) {
    if (lilv_port_has_property(plugin, port, uris.ReportsLatency)) return true;
    LilvNodes* designations = lilv_port_get_value(plugin, port, uris.Designation);
    bool latency = false;
    LILV_FOREACH(nodes, i, designations)
    latency = latency || lilv_node_equals(lilv_nodes_get(designations, i), uris.Latency);
    lilv_nodes_free(designations);
    return latency;
}

// The symbol of the port's first unit, or an empty string when it names none. The symbol is looked
// up in the world, so a unit the plugin defines itself in its own data works as well.
std::string UnitOf(LilvWorld* world, const LilvPlugin* plugin, const LilvPort* port, const TUris& uris) {
    LilvNodes* units = lilv_port_get_value(plugin, port, uris.Unit);
    std::string unit;
    if (units && lilv_nodes_size(units) > 0) {
        const LilvNode* node = lilv_nodes_get_first(units);
        unit = TakeText(lilv_world_get(world, node, uris.UnitSymbol, nullptr));
        // A unit the units' vocabulary does not name is shown by the last part of its URI.
        if (unit.empty() && lilv_node_is_uri(node)) {
            const std::string uri = lilv_node_as_uri(node);
            // A URI ending in "units#foo" gives "foo". With neither sign in the URI, find_last_of
            // returns npos, which plus one wraps to 0, so the whole URI is kept.
            unit = uri.substr(uri.find_last_of("#/") + 1);
        }
    }
    lilv_nodes_free(units);
    return unit;
}

// Collects all that is known of one control port from the plugin's data. The index is the port's
// number among all ports of the plugin, not among its controls.
TPluginControl DescribeControl(LilvWorld* world, const LilvPlugin* plugin, const LilvPort* port,
                               std::uint32_t index, const TUris& uris) {
    TPluginControl control;
    control.Index = index;
    // The symbol belongs to the port and is only copied, whereas the name on the next line is a
    // new node that has to be freed.
    control.Symbol = Text(lilv_port_get_symbol(plugin, port));
    control.Name = TakeText(lilv_port_get_name(plugin, port));
    control.Output = lilv_port_is_a(plugin, port, uris.Output);
    control.Unit = UnitOf(world, plugin, port, uris);
    LilvNode *def = nullptr, *min = nullptr, *max = nullptr;
    // Each of the three stays null when the plugin does not state it. A port with no range at all
    // gets 0 to 1 with a default of 0; one that states just a minimum of 0.5 gets 0.5 to 1 with a
    // default of 0.5.
    lilv_port_get_range(plugin, port, &def, &min, &max);
    control.Minimum = min ? lilv_node_as_float(min) : 0.0f;
    control.Maximum = max ? lilv_node_as_float(max) : 1.0f;
    control.Default = def ? lilv_node_as_float(def) : control.Minimum;
    lilv_node_free(def);
    lilv_node_free(min);
    lilv_node_free(max);
    control.Integer = lilv_port_has_property(plugin, port, uris.Integer);
    control.Toggled = lilv_port_has_property(plugin, port, uris.Toggled);
    control.Logarithmic = lilv_port_has_property(plugin, port, uris.Logarithmic);
    control.ReportsLatency = control.Output && IsLatencyPort(plugin, port, uris);
    if (lilv_port_has_property(plugin, port, uris.Enumeration)) {
        LilvScalePoints* points = lilv_port_get_scale_points(plugin, port);
        LILV_FOREACH(scale_points, i, points) {
            const LilvScalePoint* point = lilv_scale_points_get(points, i);
            control.ScalePoints.push_back({Text(lilv_scale_point_get_label(point)),
                                           lilv_node_as_float(lilv_scale_point_get_value(point))});
        }
        lilv_scale_points_free(points);
        // In the order of their values, as a list shows them.
        std::stable_sort(
            control.ScalePoints.begin(), control.ScalePoints.end(),
            [](const TPluginScalePoint& a, const TPluginScalePoint& b) { return a.Value < b.Value; });
    }
    return control;
}

// The presets the plugin brings, each read from its data (no code of the plugin runs): its label and
// the value it gives each input port, by symbol. Sorted by name, as a list shows them.
std::vector<TPluginPreset> PresetsOf(LilvWorld* world, const LilvPlugin* plugin) {
    const TNode presetClass(lilv_new_uri(world, LV2_PRESETS__Preset));
    const TNode label(lilv_new_uri(world, LILV_NS_RDFS "label"));
    const TNode portKey(lilv_new_uri(world, LV2_CORE__port));
    const TNode symbolKey(lilv_new_uri(world, LV2_CORE__symbol));
    const TNode valueKey(lilv_new_uri(world, LV2_PRESETS__value));
    std::vector<TPluginPreset> presets;
    LilvNodes* related = lilv_plugin_get_related(plugin, presetClass);
    LILV_FOREACH(nodes, i, related) {
        const LilvNode* node = lilv_nodes_get(related, i);
        // A preset's contents often sit in a file of their own that the bundle merely refers to.
        // Without loading it here, the label and port values asked for below could be absent.
        lilv_world_load_resource(world, node);
        TPluginPreset preset;
        preset.Name = TakeText(lilv_world_get(world, node, label, nullptr));
        // A preset without a label has nothing to be listed by and is left out. Nothing needs
        // freeing at this point, as its ports are not fetched yet.
        if (preset.Name.empty()) continue;
        LilvNodes* ports = lilv_world_find_nodes(world, node, portKey, nullptr);
        LILV_FOREACH(nodes, k, ports) {
            const LilvNode* port = lilv_nodes_get(ports, k);
            const std::string symbol = TakeText(lilv_world_get(world, port, symbolKey, nullptr));
            TNode value(lilv_world_get(world, port, valueKey, nullptr));
            // Whole numbers count too, since Turtle data may write 1 for 1.0; lilv_node_as_float
            // converts them. A port entry with no symbol or a value of another type is skipped,
            // and the rest of the preset is kept.
            const bool number =
                value.Node != nullptr && (lilv_node_is_float(value) || lilv_node_is_int(value));
            if (symbol.empty() || !number) continue;
            const float given = lilv_node_as_float(value);
            // Infinities and NaN are dropped so that they cannot reach a control as a preset
            // value.
            if (std::isfinite(given)) preset.Values.push_back({symbol, given});
        }
        lilv_nodes_free(ports);
        presets.push_back(std::move(preset));
    }
    lilv_nodes_free(related);
    std::stable_sort(presets.begin(), presets.end(),
                     [](const TPluginPreset& a, const TPluginPreset& b) { return a.Name < b.Name; });
    return presets;
}

// The URI of the first required feature that TLv2Features does not offer, or an empty string when
// all are offered. The scan records it as the description's Problem, while Instantiate refuses the
// plugin because of it.
std::string MissingFeature(const LilvPlugin* plugin) {
    LilvNodes* required = lilv_plugin_get_required_features(plugin);
    std::string missing;
    LILV_FOREACH(nodes, i, required) {
        const std::string uri = Text(lilv_nodes_get(required, i));
        if (!TLv2Features::Offers(uri) && missing.empty()) missing = uri;
    }
    lilv_nodes_free(required);
    return missing;
}

// One plugin instance with its features, its control values and the buffers of its other ports.
class TLv2Instance : public TPluginInstance {
public:
    // Makes the plugin, then gives each port that is not audio its memory, then installs the
    // worker and restores the default state. Audio ports are merely counted and stay unconnected
    // until the caller connects them.
    TLv2Instance(LilvWorld* world, const LilvPlugin* plugin, double sampleRate, std::uint32_t maxBlock)
        : FFeatures(sampleRate, maxBlock), FPlugin(plugin) {
        const TUris uris(world);
        const std::uint32_t ports = lilv_plugin_get_num_ports(plugin);
        // Sized once, before any port is connected: the plugin keeps pointers into these arrays,
        // so growing them later would leave it with dangling addresses.
        FValues.assign(ports, 0.0f);
        FAtoms.resize(ports);
        FCv.resize(ports);
        std::vector<float> mins(ports), maxs(ports), defaults(ports);
        // lilv writes NaN for each bound or default a port does not state, which the control
        // branch below tests for.
        lilv_plugin_get_port_ranges_float(plugin, mins.data(), maxs.data(), defaults.data());
        FInstance = lilv_plugin_instantiate(plugin, sampleRate, FFeatures.List());
        if (!FInstance) throw std::runtime_error("The plugin could not be made ready at this rate.");
        FSequenceType = FFeatures.Urid(LV2_ATOM__Sequence);
        FChunkType = FFeatures.Urid(LV2_ATOM__Chunk);
        for (std::uint32_t p = 0; p < ports; ++p) {
            const LilvPort* port = lilv_plugin_get_port_by_index(plugin, p);
            const bool input = lilv_port_is_a(plugin, port, uris.Input);
            if (lilv_port_is_a(plugin, port, uris.Audio)) {
                (input ? FAudioInputs : FAudioOutputs).push_back(p);
            } else if (lilv_port_is_a(plugin, port, uris.Control)) {
                // The default if there is one, else the minimum, else 0. A port with a minimum of
                // 0.25 and no default thus starts at 0.25.
                FValues[p] = std::isnan(defaults[p]) ? (std::isnan(mins[p]) ? 0.0f : mins[p]) : defaults[p];
                FSymbols.emplace_back(Text(lilv_port_get_symbol(plugin, port)), p);
                if (!input && IsLatencyPort(plugin, port, uris)) FLatencyPort = int(p);
                lilv_instance_connect_port(FInstance, p, &FValues[p]);
            } else if (lilv_port_is_a(plugin, port, uris.Atom)) {
                // Event ports get empty sequences: the offline run sends no events and reads none.
                std::size_t size = 8192;
                // A plugin may ask for a larger event buffer than the 8192 bytes every port gets;
                // a smaller wish changes nothing.
                LilvNodes* minimum = lilv_port_get_value(plugin, port, uris.MinimumSize);
                if (minimum && lilv_nodes_size(minimum) > 0)
                    size = std::max<std::size_t>(
                        size, std::size_t(lilv_node_as_int(lilv_nodes_get_first(minimum))));
                lilv_nodes_free(minimum);
                // Counted in 8-byte words, which also gives the alignment atoms need. The two
                // extra words make up for the division rounding down: 8192 bytes become 1026
                // words, and a wish for 10001 bytes becomes 1252 words, or 10016 bytes.
                FAtoms[p].assign(size / 8 + 2, 0);
                (input ? FAtomInputs : FAtomOutputs).push_back(p);
                lilv_instance_connect_port(FInstance, p, FAtoms[p].data());
            } else if (lilv_port_is_a(plugin, port, uris.Cv)) {
                // CV inputs read zeros from here and CV outputs write here unread. The buffer
                // holds maxBlock frames, so no run may be longer than that.
                FCv[p].assign(maxBlock, 0.0f);
                lilv_instance_connect_port(FInstance, p, FCv[p].data());
            } else if (!lilv_port_has_property(plugin, port,
                                               TNode(lilv_new_uri(world, LV2_CORE__connectionOptional)))) {
                // The destructor does not run for an object whose constructor throws, so the
                // plugin has to be freed by hand before leaving.
                lilv_instance_free(FInstance);
                FInstance = nullptr;
                throw std::runtime_error("The plugin has a port of a kind the host does not know.");
            } else {
                // A port marked connectionOptional may be left without a buffer, which LV2
                // expresses by connecting it to null.
                lilv_instance_connect_port(FInstance, p, nullptr);
            }
        }
        const auto* worker = static_cast<const LV2_Worker_Interface*>(
            lilv_instance_get_extension_data(FInstance, LV2_WORKER__interface));
        if (worker) FFeatures.SetWorker(lilv_instance_get_handle(FInstance), worker);
        // The plugin's default state, where it brings one, before the values asked for.
        LilvState* state = lilv_state_new_from_world(world, FFeatures.Map(), lilv_plugin_get_uri(plugin));
        if (state) {
            // Hands each stored port value to SetPortValue, which overwrites the defaults set
            // above. Since this ends within the constructor, values the caller sets afterwards
            // win.
            lilv_state_restore(state, FInstance, &TLv2Instance::SetPortValue, this, 0, FFeatures.List());
            lilv_state_free(state);
        }
    }

    // The plugin is freed in the body, while the features and port buffers it points to still
    // exist as members. It is deactivated first, but only if it was activated, as LV2 pairs the
    // two calls.
    ~TLv2Instance() override {
        if (!FInstance) return;
        if (FActive) lilv_instance_deactivate(FInstance);
        lilv_instance_free(FInstance);
    }

    // The number counts audio inputs, not ports: with a control at port 0 and audio inputs at
    // ports 1 and 2, input 1 is port 2. A number past the last raises std::out_of_range.
    void ConnectAudioInput(std::uint32_t input, float* samples) override {
        lilv_instance_connect_port(FInstance, FAudioInputs.at(input), samples);
    }
    void ConnectAudioOutput(std::uint32_t output, float* samples) override {
        lilv_instance_connect_port(FInstance, FAudioOutputs.at(output), samples);
    }
    // Writes into the slot the plugin was connected to, so the value takes effect at the next run
    // without a further call. It is stored as given, without being held to the port's range.
    bool SetControl(const std::string& symbol, float value) override {
        for (const auto& [name, port] : FSymbols)
            if (name == symbol) {
                FValues[port] = value;
                return true;
            }
        return false;
    }
    void Activate() override {
        lilv_instance_activate(FInstance);
        FActive = true;
    }
    void Run(std::uint32_t frames) override {
        // An empty sequence is one whose size covers its body header and no events. The header is
        // written anew before each run, so whatever became of it in the last block does not carry
        // over.
        for (std::uint32_t p : FAtomInputs) {
            auto* sequence = reinterpret_cast<LV2_Atom_Sequence*>(FAtoms[p].data());
            sequence->atom.size = sizeof(LV2_Atom_Sequence_Body);
            sequence->atom.type = FSequenceType;
            sequence->body.unit = sequence->body.pad = 0;
        }
        // For an output, the size tells the plugin how much room follows the atom header: 1026
        // words give 8208 - 8 = 8200 bytes. The plugin replaces this with what it wrote, so it
        // must be restored before each run or the room would seem to shrink.
        for (std::uint32_t p : FAtomOutputs) {
            auto* atom = reinterpret_cast<LV2_Atom*>(FAtoms[p].data());
            atom->size = std::uint32_t(FAtoms[p].size() * 8 - sizeof(LV2_Atom));
            atom->type = FChunkType;
        }
        lilv_instance_run(FInstance, frames);
        FFeatures.DeliverWorkResponses();
    }
    // The plugin writes its latency into this slot during a run; before the first one it still
    // holds the port's starting value. Rounding is left to LatencyFrames: 63.6 gives 64, and NaN
    // or a negative value gives 0.
    std::int64_t Latency() const override {
        if (FLatencyPort < 0) return 0;
        return LatencyFrames(FValues[std::size_t(FLatencyPort)]);
    }
    std::uint32_t AudioInputs() const override { return std::uint32_t(FAudioInputs.size()); }
    std::uint32_t AudioOutputs() const override { return std::uint32_t(FAudioOutputs.size()); }

private:
    // Called by lilv for each port value of a restored state, with the instance as self. Values
    // that are not single floats are passed over, and so are symbols the plugin does not have, as
    // SetControl's answer is ignored.
    static void SetPortValue(const char* symbol, void* self, const void* value, std::uint32_t size,
                             std::uint32_t type) {
        auto* instance = static_cast<TLv2Instance*>(self);
        if (size == sizeof(float) && type == instance->FFeatures.Urid(LV2_ATOM__Float))
            instance->SetControl(symbol, *static_cast<const float*>(value));
    }

    TLv2Features FFeatures;
    const LilvPlugin* FPlugin;
    LilvInstance* FInstance = nullptr;
    bool FActive = false;
    // One slot for each port, indexed by port number, so that a slot is found without a lookup;
    // those of ports that are not controls stay unused.
    std::vector<float> FValues;
    std::vector<std::pair<std::string, std::uint32_t>> FSymbols;
    std::vector<std::vector<std::uint64_t>> FAtoms;
    std::vector<std::vector<float>> FCv;
    // Port numbers in ascending order; the position in a list is the number the caller uses for an
    // audio port.
    std::vector<std::uint32_t> FAudioInputs, FAudioOutputs, FAtomInputs, FAtomOutputs;
    // Stays at -1 when no control output reports a latency, which Latency gives as 0.
    int FLatencyPort = -1;
    LV2_URID FSequenceType = 0, FChunkType = 0;
};

} // namespace

TLv2World::TLv2World(bool everything) : FWorld(lilv_world_new()), FLoadedAll(everything) {
    if (everything) lilv_world_load_all(FWorld);
}

TLv2World::~TLv2World() {
    lilv_world_free(FWorld);
}

// Describes the effects of one bundle. A plugin that needs an unknown feature is still listed,
// with its Problem filled in, so an empty result means the bundle holds no effect or could not be
// read.
std::vector<TPluginDescription> TLv2World::ScanBundle(const std::string& bundleFolder) {
    const std::string folder = RealFolder(bundleFolder);
    const TUris uris(FWorld);
    std::vector<TPluginDescription> found;
    const LilvPlugins* all = lilv_world_get_all_plugins(FWorld);
    auto inBundle = [&](const LilvPlugin* plugin) { return BundleFolderOf(plugin) == folder; };
    bool known = false;
    LILV_FOREACH(plugins, i, all) known = known || inBundle(lilv_plugins_get(all, i));
    // A bundle outside the folders lilv was told of is read as it is asked for.
    if (!known) {
        // lilv expects a bundle's URI to end in a slash, which RealFolder has taken off.
        TNode bundle(lilv_new_file_uri(FWorld, nullptr, (folder + "/").c_str()));
        lilv_world_load_bundle(FWorld, bundle);
        all = lilv_world_get_all_plugins(FWorld);
    }
    LILV_FOREACH(plugins, i, all) {
        const LilvPlugin* plugin = lilv_plugins_get(all, i);
        if (!inBundle(plugin)) continue;
        TPluginDescription d;
        d.Format = TPluginFormat::Lv2;
        d.Reference = lilv_node_as_uri(lilv_plugin_get_uri(plugin));
        // The folder as the caller wrote it, not the resolved one; Instantiate later loads the
        // bundle from it.
        d.Library = bundleFolder;
        d.Name = TakeText(lilv_plugin_get_name(plugin));
        d.Maker = TakeText(lilv_plugin_get_author_name(plugin));
        d.Category = Text(lilv_plugin_class_get_label(lilv_plugin_get_class(plugin)));
        // This is a variadic call, where TNode's conversion to a lilv node does not apply, so the
        // bare pointers are passed. The closing null ends the list of classes.
        d.AudioInputs = lilv_plugin_get_num_ports_of_class(plugin, uris.Audio.Node, uris.Input.Node, nullptr);
        d.AudioOutputs =
            lilv_plugin_get_num_ports_of_class(plugin, uris.Audio.Node, uris.Output.Node, nullptr);
        // Instruments and generators take no sound in; analysers give none out: neither is an effect.
        if (d.AudioInputs == 0 || d.AudioOutputs == 0) continue;
        const std::uint32_t ports = lilv_plugin_get_num_ports(plugin);
        for (std::uint32_t p = 0; p < ports; ++p) {
            const LilvPort* port = lilv_plugin_get_port_by_index(plugin, p);
            if (lilv_port_is_a(plugin, port, uris.Control))
                d.Controls.push_back(DescribeControl(FWorld, plugin, port, p, uris));
        }
        // Described from its data alone: no code of the plugin runs in the scan, which takes a few
        // seconds for hundreds of plugins; one that crashes or hangs when made does so in its run's helper.
        d.Presets = PresetsOf(FWorld, plugin);
        if (const std::string missing = MissingFeature(plugin); !missing.empty())
            d.Problem = "It needs a feature the host lacks: " + missing;
        found.push_back(std::move(d));
    }
    return found;
}

// Looks in the plugin's own bundle first, since reading all installed ones takes longer. Raises
// std::runtime_error when the plugin is not found, lacks a feature or cannot be made. The result
// points to a plugin this world owns, so the world must outlive it.
std::unique_ptr<TPluginInstance> TLv2World::Instantiate(const TPluginDescription& description,
                                                        double sampleRate, std::uint32_t maxBlock) {
    // insert reports true just the first time a folder is seen, so making several instances, as a
    // mono plugin on a stereo signal needs, reads the bundle once. With all bundles loaded
    // already, this is skipped.
    if (!description.Library.empty() && !FLoadedAll && FBundles.insert(description.Library).second) {
        std::string folder = description.Library;
        if (folder.back() != '/') folder += '/';
        TNode bundle(lilv_new_file_uri(FWorld, nullptr, folder.c_str()));
        lilv_world_load_bundle(FWorld, bundle);
    }
    TNode uri(lilv_new_uri(FWorld, description.Reference.c_str()));
    const LilvPlugin* plugin = lilv_plugins_get_by_uri(lilv_world_get_all_plugins(FWorld), uri);
    // Named by its URI alone (or moved since the scan), it is looked for among all installed.
    if (!plugin && !FLoadedAll) {
        lilv_world_load_all(FWorld);
        // Remembered so that a later plugin that is not found fails at once instead of loading
        // everything again.
        FLoadedAll = true;
        plugin = lilv_plugins_get_by_uri(lilv_world_get_all_plugins(FWorld), uri);
    }
    if (!plugin) throw std::runtime_error("The plugin " + description.Reference + " is not installed.");
    if (const std::string missing = MissingFeature(plugin); !missing.empty())
        throw std::runtime_error("The plugin needs a feature the host lacks: " + missing);
    return std::make_unique<TLv2Instance>(FWorld, plugin, sampleRate, maxBlock);
}

} // namespace plugins
