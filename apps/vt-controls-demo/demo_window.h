// The demonstration's window: a menu bar and a client area full of the
// standard controls; its commands open the dialog, the message box and the
// font dialog.
#pragma once

namespace controlsdemo {

bool CreateDemoWindow();

}  // namespace controlsdemo
