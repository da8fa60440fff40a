/* Small LV2 effects of the tests' own, each with a behaviour the host must cope with: a gain, a latency
   it reports, a stereo pair, a crash, a hang, values that are not numbers, a feature no host has, a
   default state that sets its gain, and a worker that halves its gain once the first block has run. */
#include <lv2/core/lv2.h>
#include <lv2/state/state.h>
#include <lv2/urid/urid.h>
#include <lv2/worker/worker.h>

#include <string.h>

#include <math.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

/* Prefix of the effects' URIs and also of the key under which the state is stored. */
#define URI_BASE "urn:olva:test:"
#define DELAY 64

/* Each value is an index into descriptors, and KINDS, being last, is the table's size. A new kind
   goes before KINDS and at the same place in the table. */
enum { GAIN, LATENCY, CRASH, HANG, NOT_A_NUMBER, STEREO, NEEDS_FEATURE, STATEFUL, WORKER, KINDS };

/* One struct serves every kind; each kind uses only the fields its branch of run needs. The port
   pointers lead to the host's buffers, and cleanup frees just the struct. */
typedef struct {
    int kind;
    /* Mono kinds use slot 0 only; STEREO uses both. */
    const float* in[2];
    float* out[2];
    float* control;
    float* latency;
    float line[DELAY];
    unsigned at;
    LV2_Worker_Schedule* schedule;
    float gain;  /* the worker's: 1 until its answer comes */
    float level; /* the state's: 1 unless a state restores another */
    LV2_URID_Map* map;
    /* Set at the first run, so an instance asks for work once in its life. */
    int scheduled;
} Plugin;

/* Declared ahead of its contents because instantiate needs the table's address, while the table
   itself needs instantiate. */
static LV2_Descriptor descriptors[KINDS];

static LV2_Handle instantiate(const LV2_Descriptor* descriptor, double rate, const char* bundle,
                              const LV2_Feature* const* features) {
    (void)rate;
    (void)bundle;
    Plugin* plugin = (Plugin*)calloc(1, sizeof(Plugin));
    /* The kind is the descriptor's place in the table: &descriptors[5] gives 5, STEREO. This holds
       only for pointers that lv2_descriptor handed out. */
    plugin->kind = (int)(descriptor - descriptors);
    plugin->gain = plugin->level = 1.0f;
    /* The list ends with a NULL entry, and the list itself may be NULL. */
    for (int i = 0; features && features[i]; ++i)
        if (strcmp(features[i]->URI, LV2_WORKER__schedule) == 0)
            plugin->schedule = (LV2_Worker_Schedule*)features[i]->data;
        else if (strcmp(features[i]->URI, LV2_URID__map) == 0)
            plugin->map = (LV2_URID_Map*)features[i]->data;
    /* Refusing here lets run call schedule, and save and restore call map, without checking them
       again. */
    if ((plugin->kind == WORKER && !plugin->schedule) || (plugin->kind == STATEFUL && !plugin->map)) {
        free(plugin);
        return NULL;
    }
    return plugin;
}

/* Ports: 0 control (gain) or latency output, then audio in(s), then audio out(s). */
static void connect_port(LV2_Handle handle, uint32_t port, void* data) {
    Plugin* plugin = (Plugin*)handle;
    /* Stereo shifts the numbering: mono has input 1 and output 2, stereo has inputs 1 and 2 and
       outputs 3 and 4. So stereo port 4 becomes out[1], and mono port 2 becomes out[0]. */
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
    case WORKER:
        /* The request carries 0.5 through work to work_response, which stores it as the gain.
           Until then blocks pass at gain 1. */
        if (!plugin->scheduled) {
            const float half = 0.5f;
            plugin->scheduled = 1;
            plugin->schedule->schedule_work(plugin->schedule->handle, sizeof half, &half);
        }
        for (uint32_t i = 0; i < frames; ++i)
            plugin->out[0][i] = plugin->in[0][i] * plugin->gain;
        break;
    case STATEFUL:
        /* The port's gain and the state's level multiply: input 0.8 with control 1 and level 0.5
           gives 0.4. */
        for (uint32_t i = 0; i < frames; ++i)
            plugin->out[0][i] = plugin->in[0][i] * *plugin->control * plugin->level;
        break;
    /* NEEDS_FEATURE sounds just like GAIN; instantiate does not turn it down either. */
    case GAIN:
    case NEEDS_FEATURE:
        for (uint32_t i = 0; i < frames; ++i)
            plugin->out[0][i] = plugin->in[0][i] * *plugin->control;
        break;
    case LATENCY:
        *plugin->latency = DELAY;
        for (uint32_t i = 0; i < frames; ++i) {
            /* Saved first because the output may be the same buffer as the input. The ring then
               returns what went in 64 frames earlier, or zeros at the start. */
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
        /* Never returns, so the case needs no break. */
        for (;;)
            pause();
    case NOT_A_NUMBER:
        /* One bad sample per block, in the middle: index 128 of 256, or index 0 of a single frame.
           The rest passes unchanged. */
        for (uint32_t i = 0; i < frames; ++i)
            plugin->out[0][i] = i == frames / 2 ? NAN : plugin->in[0][i];
        break;
    case STEREO:
        for (uint32_t i = 0; i < frames; ++i) {
            plugin->out[0][i] = plugin->in[0][i];
            /* The right channel alone is tripled, so swapped or doubled channels show in the
               output. */
            plugin->out[1][i] = 3.0f * plugin->in[1][i];
        }
        break;
    }
}

/* Sends the request's bytes straight back as the answer. It leaves the plugin's fields alone,
   since a host may call it on another thread while run is busy. */
static LV2_Worker_Status work(LV2_Handle handle, LV2_Worker_Respond_Function respond,
                              LV2_Worker_Respond_Handle to, uint32_t size, const void* data) {
    (void)handle;
    return respond(to, size, data);
}

/* Takes over the gain only from an answer of exactly one float; other sizes leave it unchanged. */
static LV2_Worker_Status work_response(LV2_Handle handle, uint32_t size, const void* data) {
    Plugin* plugin = (Plugin*)handle;
    if (size == sizeof(float)) memcpy(&plugin->gain, data, sizeof(float));
    return LV2_WORKER_SUCCESS;
}

static LV2_State_Status save(LV2_Handle handle, LV2_State_Store_Function store, LV2_State_Handle to,
                             uint32_t flags, const LV2_Feature* const* features) {
    (void)features;
    (void)flags;
    Plugin* plugin = (Plugin*)handle;
    /* Every kind offers this interface, but only STATEFUL has something to save and is sure to
       have a map. */
    if (plugin->kind != STATEFUL) return LV2_STATE_SUCCESS;
    /* The key must be the one restore looks up. The value is plain data with no pointers, hence
       the POD and portable flags. */
    return store(to, plugin->map->map(plugin->map->handle, URI_BASE "level"), &plugin->level, sizeof(float),
                 plugin->map->map(plugin->map->handle, "http://lv2plug.in/ns/ext/atom#Float"),
                 LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE);
}

static LV2_State_Status restore(LV2_Handle handle, LV2_State_Retrieve_Function retrieve,
                                LV2_State_Handle from, uint32_t flags, const LV2_Feature* const* features) {
    (void)features;
    (void)flags;
    Plugin* plugin = (Plugin*)handle;
    if (plugin->kind != STATEFUL) return LV2_STATE_SUCCESS;
    size_t size = 0;
    uint32_t type = 0, valueFlags = 0;
    const void* value =
        retrieve(from, plugin->map->map(plugin->map->handle, URI_BASE "level"), &size, &type, &valueFlags);
    /* Without a stored value of the right size, level keeps what it had: 1 from instantiate, or an
       earlier restore's value. */
    if (value && size == sizeof(float)) memcpy(&plugin->level, value, sizeof(float));
    return LV2_STATE_SUCCESS;
}

/* The interfaces are static because the host goes on using the returned pointers after the call.
   An unknown URI gets NULL. */
static const void* extension_data(const char* uri) {
    static const LV2_Worker_Interface worker = {work, work_response, NULL};
    static const LV2_State_Interface state = {save, restore};
    if (strcmp(uri, LV2_WORKER__interface) == 0) return &worker;
    return strcmp(uri, LV2_STATE__interface) == 0 ? &state : NULL;
}

static void cleanup(LV2_Handle handle) {
    free(handle);
}

/* The two NULLs are activate and deactivate: no kind has anything to set up or reset around
   running. */
#define PLUGIN(name, kind)                                                                                   \
    { URI_BASE name, instantiate, connect_port, NULL, run, NULL, cleanup, extension_data }

/* An entry's position decides its behaviour, as instantiate derives the kind from it, so the order
   must follow the enum. */
static LV2_Descriptor descriptors[KINDS] = {PLUGIN("gain", GAIN),
                                            PLUGIN("latency", LATENCY),
                                            PLUGIN("crash", CRASH),
                                            PLUGIN("hang", HANG),
                                            PLUGIN("nan", NOT_A_NUMBER),
                                            PLUGIN("stereo", STEREO),
                                            PLUGIN("needs-feature", NEEDS_FEATURE),
                                            PLUGIN("stateful", STATEFUL),
                                            PLUGIN("worker", WORKER)};

/* Hosts ask from 0 upwards until NULL, so all nine effects come from this one library. */
LV2_SYMBOL_EXPORT const LV2_Descriptor* lv2_descriptor(uint32_t index) {
    if (index >= KINDS) return NULL;
    return &descriptors[index];
}
