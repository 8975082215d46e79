#pragma once

// The scroll position, along one axis, that shows the span [start, start + size) of the
// content in a client area of `client` pixels now scrolled to `position`: unchanged when
// the span is wholly visible; a span starting before the client area is brought to its
// start; one ending beyond it is brought to its end, unless the span is larger than the
// client area, which is then shown from its start.
int scroll_to_show(int position, int client, int start, int size);
