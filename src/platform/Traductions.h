#pragma once

class QCoreApplication;

// Loads Qt's own French translations (standard dialogs and buttons), when
// they are installed. Call once, after the application object exists.
void ChargeTraductions(QCoreApplication &aApplication);
