/* A LADSPA effect of the tests' own: the input delayed by 32 frames, which it reports on its "latency"
   output, times its gain (0 to 4, by default 1). Built with OLVA_FAIL_WHEN_MADE, it crashes (1) or
   hangs (2) as soon as it is made, as the scan tries it. */
#include <ladspa.h>

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

/* In frames. It is both the ring's length and the value written to the latency port, so the
   reported delay always matches the real one. */
#define DELAY 32

/* The host owns the buffers behind the four pointers; connect_port only stores their addresses,
   and run reads and writes through them. */
typedef struct {
    LADSPA_Data* gain;
    LADSPA_Data* latency;
    const LADSPA_Data* in;
    LADSPA_Data* out;
    LADSPA_Data line[DELAY];
    /* The slot of line that run reads and then overwrites next. It stays within 0 to 31 and
       carries over between blocks, so block sizes don't affect the delay. */
    unsigned at;
} Plugin;

static LADSPA_Handle instantiate(const LADSPA_Descriptor* descriptor, unsigned long rate) {
    (void)descriptor;
    (void)rate;
#if defined(OLVA_FAIL_WHEN_MADE) && OLVA_FAIL_WHEN_MADE == 1
    raise(SIGSEGV);
#elif defined(OLVA_FAIL_WHEN_MADE) && OLVA_FAIL_WHEN_MADE == 2
    /* pause returns after a handled signal, so the loop puts the process back to waiting. */
    for (;;)
        pause();
#endif
    /* Zeroed memory means a silent ring starting at slot 0, so the first 32 frames out are
       silence. */
    return calloc(1, sizeof(Plugin));
}

/* The numbers must match the order of kinds, names and hints. */
static void connect_port(LADSPA_Handle handle, unsigned long port, LADSPA_Data* data) {
    Plugin* plugin = (Plugin*)handle;
    if (port == 0)
        plugin->gain = data;
    else if (port == 1)
        plugin->latency = data;
    else if (port == 2)
        plugin->in = data;
    else
        plugin->out = data;
}

/* All four ports must be connected before this is called. */
static void run(LADSPA_Handle handle, unsigned long frames) {
    Plugin* plugin = (Plugin*)handle;
    *plugin->latency = DELAY;
    for (unsigned long i = 0; i < frames; ++i) {
        /* Read before the output is written, so both ports may share one buffer. */
        const LADSPA_Data in = plugin->in[i];
        /* The gain applies on the way out: 0.5 that went in at gain 1 leaves as 1.0 if the gain is
           2 by then. */
        plugin->out[i] = plugin->line[plugin->at] * *plugin->gain;
        plugin->line[plugin->at] = in;
        plugin->at = (plugin->at + 1) % DELAY;
    }
}

static void cleanup(LADSPA_Handle handle) {
    free(handle);
}

/* This array, names and hints are parallel, indexed by port number. */
static const LADSPA_PortDescriptor kinds[4] = {
    LADSPA_PORT_INPUT | LADSPA_PORT_CONTROL, LADSPA_PORT_OUTPUT | LADSPA_PORT_CONTROL,
    LADSPA_PORT_INPUT | LADSPA_PORT_AUDIO, LADSPA_PORT_OUTPUT | LADSPA_PORT_AUDIO};
static const char* const names[4] = {"Gain", "latency", "Input", "Output"};
static const LADSPA_PortRangeHint hints[4] = {
    {LADSPA_HINT_BOUNDED_BELOW | LADSPA_HINT_BOUNDED_ABOVE | LADSPA_HINT_DEFAULT_1, 0.0f, 4.0f},
    {0, 0.0f, 0.0f},
    {0, 0.0f, 0.0f},
    {0, 0.0f, 0.0f}};

/* The label must stay the one that LadspaReference puts after the library's path. */
static const LADSPA_Descriptor descriptor = {4242,
                                             "olva_delay_gain",
                                             0,
                                             "Test Delay Gain",
                                             "OLVA tests",
                                             "None",
                                             4,
                                             kinds,
                                             names,
                                             hints,
                                             NULL,
                                             instantiate,
                                             connect_port,
                                             NULL,
                                             run,
                                             NULL,
                                             NULL,
                                             NULL,
                                             cleanup};

/* Hosts count up from 0 until they get NULL, so index 1 ends the list. */
const LADSPA_Descriptor* ladspa_descriptor(unsigned long index) {
    return index == 0 ? &descriptor : NULL;
}
