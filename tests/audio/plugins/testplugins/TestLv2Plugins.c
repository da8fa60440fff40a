/* Small LV2 effects of the tests' own, each with a behaviour the host must cope with: a gain, a latency
   it reports, a stereo pair, a crash, a hang, values that are not numbers, a feature no host has. */
#include <lv2/core/lv2.h>

#include <math.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#define URI_BASE "urn:olva:test:"
#define DELAY 64

enum { GAIN, LATENCY, CRASH, HANG, NOT_A_NUMBER, STEREO, NEEDS_FEATURE, KINDS };

typedef struct {
    int kind;
    const float* in[2];
    float* out[2];
    float* control;
    float* latency;
    float line[DELAY];
    unsigned at;
} Plugin;

static LV2_Descriptor descriptors[KINDS];

static LV2_Handle instantiate(const LV2_Descriptor* descriptor, double rate, const char* bundle,
                              const LV2_Feature* const* features) {
    (void)rate;
    (void)bundle;
    (void)features;
#if defined(OLVA_FAIL_WHEN_MADE) && OLVA_FAIL_WHEN_MADE == 1
    raise(SIGSEGV);
#elif defined(OLVA_FAIL_WHEN_MADE) && OLVA_FAIL_WHEN_MADE == 2
    for (;;)
        pause();
#endif
    Plugin* plugin = (Plugin*)calloc(1, sizeof(Plugin));
    plugin->kind = (int)(descriptor - descriptors);
    return plugin;
}

/* Ports: 0 control (gain) or latency output, then audio in(s), then audio out(s). */
static void connect_port(LV2_Handle handle, uint32_t port, void* data) {
    Plugin* plugin = (Plugin*)handle;
    const int stereo = plugin->kind == STEREO;
    if (port == 0) {
        if (plugin->kind == LATENCY)
            plugin->latency = (float*)data;
        else
            plugin->control = (float*)data;
    } else if (port <= (uint32_t)(stereo ? 2 : 1)) {
        plugin->in[port - 1] = (const float*)data;
    } else {
        plugin->out[port - (stereo ? 3 : 2)] = (float*)data;
    }
}

static void run(LV2_Handle handle, uint32_t frames) {
    Plugin* plugin = (Plugin*)handle;
    switch (plugin->kind) {
    case GAIN:
    case NEEDS_FEATURE:
        for (uint32_t i = 0; i < frames; ++i)
            plugin->out[0][i] = plugin->in[0][i] * *plugin->control;
        break;
    case LATENCY:
        *plugin->latency = DELAY;
        for (uint32_t i = 0; i < frames; ++i) {
            const float in = plugin->in[0][i];
            plugin->out[0][i] = plugin->line[plugin->at];
            plugin->line[plugin->at] = in;
            plugin->at = (plugin->at + 1) % DELAY;
        }
        break;
    case CRASH:
        raise(SIGSEGV);
        break;
    case HANG:
        for (;;)
            pause();
    case NOT_A_NUMBER:
        for (uint32_t i = 0; i < frames; ++i)
            plugin->out[0][i] = i == frames / 2 ? NAN : plugin->in[0][i];
        break;
    case STEREO:
        for (uint32_t i = 0; i < frames; ++i) {
            plugin->out[0][i] = plugin->in[0][i];
            plugin->out[1][i] = 3.0f * plugin->in[1][i];
        }
        break;
    }
}

static void cleanup(LV2_Handle handle) {
    free(handle);
}

#define PLUGIN(name, kind)                                                                                   \
    { URI_BASE name, instantiate, connect_port, NULL, run, NULL, cleanup, NULL }

static LV2_Descriptor descriptors[KINDS] = {PLUGIN("gain", GAIN),
                                            PLUGIN("latency", LATENCY),
                                            PLUGIN("crash", CRASH),
                                            PLUGIN("hang", HANG),
                                            PLUGIN("nan", NOT_A_NUMBER),
                                            PLUGIN("stereo", STEREO),
                                            PLUGIN("needs-feature", NEEDS_FEATURE)};

LV2_SYMBOL_EXPORT const LV2_Descriptor* lv2_descriptor(uint32_t index) {
    if (index >= KINDS) return NULL;
    return &descriptors[index];
}
