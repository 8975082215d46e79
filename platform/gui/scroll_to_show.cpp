/*
 * Finds the new scroll position for one axis, testing the span's start first.
 */
#include "scroll_to_show.h"

int scroll_to_show(int position, int client, int start, int size) {
    if (start < position) return start;
    // Position 0, client 100, start 150, size 20 gives 70.
    if (start + size > position + client) return size > client ? start : start + size - client;
    return position;
}
