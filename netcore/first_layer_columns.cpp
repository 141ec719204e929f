/*
 * Keeps one static column set per capacity; a new capacity needs its own instantiation line below.
 */
#include "netcore/first_layer_columns.h"

template <int N>
FirstLayerColumns<N>& epoch_columns() {
    static FirstLayerColumns<N> columns;
    return columns;
}

template FirstLayerColumns<100>& epoch_columns<100>();
template FirstLayerColumns<40>& epoch_columns<40>();
