#pragma once

// Puts the application's style behind a proxy that makes the overflow buttons' icons (of
// a menu bar or a tool bar) when they are first drawn. Qt gives every menu bar such a
// button as it is created and sets its icon at once, which decodes the style's images and
// loads every image-format plugin to ask which of them reads one: memory and time at
// start-up for a button that shows only when the menus do not fit. The icon drawn is the
// style's own, the same as before.
void defer_overflow_icons();
