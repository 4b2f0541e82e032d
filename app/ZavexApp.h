// The application object: opens the main window and waits for it to close.
#pragma once

class CZavexApp {
public:
  // Runs the main window modally; returns false so that the application ends afterwards.
  bool InitInstance();
};

extern CZavexApp theApp;
