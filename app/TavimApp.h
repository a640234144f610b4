// Tavim's application object: the start-up runs its InitInstance once, which runs the main
// dialog modally; the application ends with that dialog.
#pragma once

#include "platform/framework/Afx.h"

class TavimApp : public CWinApp {
  public:
    TavimApp();
    ~TavimApp() override;

    // Runs the main dialog and answers FALSE, so that the start-up runs no message loop of its
    // own and the program ends.
    BOOL InitInstance() override;

    DECLARE_MESSAGE_MAP()
};
