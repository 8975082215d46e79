#pragma once

// Tells the desktop which program this is: the name of its desktop entry (on Wayland the
// app id, by which the shell finds the menu entry and the icon) and the icon of every
// window and message box. Needs the application object.
void set_desktop_identity();
