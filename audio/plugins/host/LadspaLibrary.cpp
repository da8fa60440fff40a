/*
 * Loads LADSPA libraries and presents their plugins in the host's own terms. Scanning walks a
 * library's descriptors, describes each effect and tries it once; instantiating finds one
 * descriptor again by its label and wraps it in a TLadspaInstance. Both take control defaults from
 * DescribeControl, so the listed and the running plugin follow the same rules. A control's symbol
 * is its port number as text, which is what SetControl looks for.
 */
#include "audio/plugins/host/LadspaLibrary.h"

#include <ladspa.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <dlfcn.h>
#include <stdexcept>

namespace plugins {

namespace {

// The library stays open for as long as the helper runs: a plugin's code may be needed to the end.
const LADSPA_Descriptor* (*OpenLibrary(const std::string& path))(unsigned long) {
    // RTLD_NOW resolves the symbols at once, so a library with one missing fails here, in words,
    // and not in the middle of a run. RTLD_LOCAL keeps its symbols from serving libraries loaded
    // later.
    void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = ::dlerror();
        throw std::runtime_error("The library cannot be loaded: " + std::string(why ? why : "unknown error"));
    }
    auto entry = reinterpret_cast<LADSPA_Descriptor_Function>(::dlsym(library, "ladspa_descriptor"));
    if (!entry) throw std::runtime_error("The library has no LADSPA plugins.");
    return entry;
}

// The whole name must match, in upper or lower case: "Latency" does, "latency (ms)" does not. A
// null name counts as empty and gives false.
bool IsLatencyName(const char* name) {
    std::string lower = name ? name : "";
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return lower == "latency";
}

// The port's range and default as its hints give them, at the rate (bounds may be fractions of it).
TPluginControl DescribeControl(const LADSPA_Descriptor* d, unsigned long port, double sampleRate) {
    TPluginControl control;
    const LADSPA_PortDescriptor kind = d->PortDescriptors[port];
    const LADSPA_PortRangeHint& range = d->PortRangeHints[port];
    const LADSPA_PortRangeHintDescriptor hints = range.HintDescriptor;
    control.Index = std::uint32_t(port);
    control.Symbol = std::to_string(port);
    control.Name = d->PortNames[port] ? d->PortNames[port] : "";
    control.Output = LADSPA_IS_PORT_OUTPUT(kind);
    // An upper bound of 0.5 marked as a fraction of the rate becomes 22050 at 44100 and 24000 at
    // 48000.
    const float scale = LADSPA_IS_HINT_SAMPLE_RATE(hints) ? float(sampleRate) : 1.0f;
    const bool hasLow = LADSPA_IS_HINT_BOUNDED_BELOW(hints), hasHigh = LADSPA_IS_HINT_BOUNDED_ABOVE(hints);
    control.Minimum = hasLow ? range.LowerBound * scale : 0.0f;
    // Without an upper bound the range must still not run backwards: a lower bound of 20 gives a
    // maximum of 20, one of -5 gives 1.
    control.Maximum = hasHigh ? range.UpperBound * scale : std::max(control.Minimum, 1.0f);
    control.Toggled = LADSPA_IS_HINT_TOGGLED(hints);
    control.Integer = LADSPA_IS_HINT_INTEGER(hints);
    control.Logarithmic = LADSPA_IS_HINT_LOGARITHMIC(hints);
    control.ReportsLatency = control.Output && IsLatencyName(d->PortNames[port]);
    const float low = control.Minimum, high = control.Maximum;
    // Goes the given share of the way from low to high, by ratio on a logarithmic control: half
    // way from 20 to 20000 is about 632, against 10010 in a straight line. Bounds at or below zero
    // have no usable logarithm, so they take the straight line.
    auto between = [&](float share) {
        if (control.Logarithmic && low > 0 && high > 0)
            return std::exp(std::log(low) * (1 - share) + std::log(high) * share);
        return low * (1 - share) + high * share;
    };
    switch (hints & LADSPA_HINT_DEFAULT_MASK) {
    case LADSPA_HINT_DEFAULT_MINIMUM:
        control.Default = low;
        break;
    case LADSPA_HINT_DEFAULT_LOW:
        control.Default = between(0.25f);
        break;
    case LADSPA_HINT_DEFAULT_MIDDLE:
        control.Default = between(0.5f);
        break;
    case LADSPA_HINT_DEFAULT_HIGH:
        control.Default = between(0.75f);
        break;
    case LADSPA_HINT_DEFAULT_MAXIMUM:
        control.Default = high;
        break;
    case LADSPA_HINT_DEFAULT_0:
        control.Default = 0;
        break;
    case LADSPA_HINT_DEFAULT_1:
        control.Default = 1;
        break;
    case LADSPA_HINT_DEFAULT_100:
        control.Default = 100;
        break;
    case LADSPA_HINT_DEFAULT_440:
        control.Default = 440;
        break;
    default:
        // With no default hinted, the lower bound serves if there is one, else zero, unless a lone
        // upper bound lies below zero: one of -6 gives -6.
        control.Default = hasLow ? low : (hasHigh && high < 0 ? high : 0.0f);
        break;
    }
    // An integer control from 1 to 4 with the "low" default gets 1.75 from the interpolation,
    // which becomes 2.
    if (control.Integer) control.Default = std::round(control.Default);
    return control;
}

TPluginDescription Describe(const LADSPA_Descriptor* d, const std::string& path, double sampleRate) {
    TPluginDescription plugin;
    plugin.Format = TPluginFormat::Ladspa;
    plugin.Reference = path + ":" + (d->Label ? d->Label : "");
    plugin.Label = d->Label ? d->Label : "";
    plugin.Library = path;
    plugin.Name = d->Name ? d->Name : plugin.Label;
    plugin.Maker = d->Maker ? d->Maker : "";
    plugin.Category = "LADSPA";
    for (unsigned long p = 0; p < d->PortCount; ++p) {
        const LADSPA_PortDescriptor kind = d->PortDescriptors[p];
        if (LADSPA_IS_PORT_AUDIO(kind))
            ++(LADSPA_IS_PORT_INPUT(kind) ? plugin.AudioInputs : plugin.AudioOutputs);
        else if (LADSPA_IS_PORT_CONTROL(kind))
            plugin.Controls.push_back(DescribeControl(d, p, sampleRate));
    }
    return plugin;
}

// Holds one plugin handle from instantiate to cleanup. The constructor connects the control ports
// itself but only sorts the audio ports by direction; the caller must connect those before Run.
class TLadspaInstance : public TPluginInstance {
public:
    TLadspaInstance(const LADSPA_Descriptor* d, double sampleRate) : FDescriptor(d) {
        // Sized once for all ports and not resized after: the plugin keeps the addresses given to
        // connect_port, and a reallocation would leave it using freed memory. The slots of audio
        // ports stay unused.
        FValues.assign(d->PortCount, 0.0f);
        FHandle = d->instantiate(d, static_cast<unsigned long>(sampleRate));
        if (!FHandle) throw std::runtime_error("The plugin could not be made ready at this rate.");
        for (unsigned long p = 0; p < d->PortCount; ++p) {
            const LADSPA_PortDescriptor kind = d->PortDescriptors[p];
            if (LADSPA_IS_PORT_AUDIO(kind)) {
                (LADSPA_IS_PORT_INPUT(kind) ? FInputs : FOutputs).push_back(p);
                continue;
            }
            // Worked out again at the rate of this instance, since a default tied to the rate
            // differs from the one listed by the scan.
            const TPluginControl control = DescribeControl(d, p, sampleRate);
            FValues[p] = control.Default;
            if (control.ReportsLatency) FLatencyPort = long(p);
            d->connect_port(FHandle, p, &FValues[p]);
        }
    }
    ~TLadspaInstance() override {
        if (FActive && FDescriptor->deactivate) FDescriptor->deactivate(FHandle);
        if (FDescriptor->cleanup) FDescriptor->cleanup(FHandle);
    }
    std::uint32_t AudioInputs() const override { return std::uint32_t(FInputs.size()); }
    std::uint32_t AudioOutputs() const override { return std::uint32_t(FOutputs.size()); }
    void ConnectAudioInput(std::uint32_t input, float* samples) override {
        FDescriptor->connect_port(FHandle, FInputs.at(input), samples);
    }
    void ConnectAudioOutput(std::uint32_t output, float* samples) override {
        FDescriptor->connect_port(FHandle, FOutputs.at(output), samples);
    }
    bool SetControl(const std::string& symbol, float value) override {
        for (unsigned long p = 0; p < FDescriptor->PortCount; ++p)
            if (std::to_string(p) == symbol && LADSPA_IS_PORT_CONTROL(FDescriptor->PortDescriptors[p]) &&
                LADSPA_IS_PORT_INPUT(FDescriptor->PortDescriptors[p])) {
                // The plugin reads this slot through the address it was given, so the new value
                // counts from the next run without connecting the port again.
                FValues[p] = value;
                return true;
            }
        return false;
    }
    void Activate() override {
        if (FDescriptor->activate) FDescriptor->activate(FHandle);
        FActive = true;
    }
    void Run(std::uint32_t frames) override { FDescriptor->run(FHandle, frames); }
    std::int64_t Latency() const override {
        if (FLatencyPort < 0) return 0;
        // The plugin writes this port while it runs, so the figure means something only after a
        // run; before one it comes from the control's default.
        return LatencyFrames(FValues[std::size_t(FLatencyPort)]);
    }

private:
    const LADSPA_Descriptor* FDescriptor;
    LADSPA_Handle FHandle = nullptr;
    bool FActive = false;
    std::vector<float> FValues;
    std::vector<unsigned long> FInputs, FOutputs;
    long FLatencyPort = -1;
};

} // namespace

std::vector<TPluginDescription> ScanLadspaLibrary(const std::string& path) {
    const auto entry = OpenLibrary(path);
    std::vector<TPluginDescription> found;
    for (unsigned long i = 0;; ++i) {
        const LADSPA_Descriptor* d = entry(i);
        if (!d) break;
        TPluginDescription plugin = Describe(d, path, 44100);
        // Generators take no sound in, analysers give none out: neither is an effect.
        if (plugin.AudioInputs == 0 || plugin.AudioOutputs == 0) continue;
        try {
            // Declared before the trial so that it is destroyed after it, and still exists while
            // the plugin is deactivated and cleaned up.
            std::vector<float> silence;
            TLadspaInstance trial(d, 48000);
            ReadyForTrial(trial, silence);
        } catch (const std::exception& e) {
            plugin.Problem = e.what();
        }
        found.push_back(std::move(plugin));
    }
    return found;
}

// The block length goes unused, as LADSPA's instantiate takes a rate but no longest block. If two
// descriptors share a label, the first one is taken.
std::unique_ptr<TPluginInstance> InstantiateLadspa(const TPluginDescription& plugin, double sampleRate,
                                                   std::uint32_t) {
    const auto entry = OpenLibrary(plugin.Library);
    for (unsigned long i = 0;; ++i) {
        const LADSPA_Descriptor* d = entry(i);
        if (!d) break;
        if (d->Label && plugin.Label == d->Label) return std::make_unique<TLadspaInstance>(d, sampleRate);
    }
    throw std::runtime_error("The library " + plugin.Library + " has no plugin " + plugin.Label + ".");
}

} // namespace plugins
