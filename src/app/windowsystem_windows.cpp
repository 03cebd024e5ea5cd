#include "app/windowsystem.h"

// Windows takes each request as Qt makes it (SetLayeredWindowAttributes, SetWindowPos): nothing waits.
void sendToWindowSystem() { }
