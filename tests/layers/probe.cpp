// Compiled once per layer with PROBE_HEADER naming a header of the same layer (which must be
// found) or of a layer above (which must not be).
#include PROBE_HEADER

int probe() {
    return 0;
}
