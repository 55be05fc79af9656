#pragma once
// The application object of Trambel: every event goes through its dispatch, so
// one guard covers every handler of every window while the message loop runs.

#include <QApplication>
#include <functional>

class TApplication : public QApplication {
public:
    TApplication(int &argc, char **argv);

    // A fatal start-up error (EStartAbbruch, its message already shown) ends the
    // process with its exit code; any other exception of a handler is shown as an
    // error and the loop goes on.
    bool notify(QObject *Receiver, QEvent *Event) override;

    // The guard itself around one handler call.
    static bool Bewache(const std::function<bool()> &Handler);
};
