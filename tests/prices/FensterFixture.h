#pragma once
// Price windows on a station database: the dialogs answered in turn by steps
// through the dialog seam, and what they showed.

#include "../data/prices/PreisFixture.h"

#include "base/Msgdlg.h"

#include <functional>
#include <memory>

class PreisFensterTest : public PreisTest {
protected:
    using Schritt = std::function<int(QDialog *, DialogSeam::DialogRecord &)>;

    void TearDown() override
    {
        DialogSeam::SetScript(nullptr);
        AktMaStatus = 0;
        PreisTest::TearDown();
    }
    // The dialogs in turn get the steps; after them every dialog gets Cancel.
    void Antworten(QList<Schritt> Schritte)
    {
        auto Rest = std::make_shared<QList<Schritt>>(std::move(Schritte));
        DialogSeam::ClearShown();
        DialogSeam::SetScript([Rest](QDialog *Dlg, DialogSeam::DialogRecord &Rec) {
            if (Rest->isEmpty())
                return int(mrCancel);
            Schritt S = Rest->takeFirst();
            return S(Dlg, Rec);
        });
    }
    static Schritt Mit(int Ergebnis) { return [Ergebnis](QDialog *, DialogSeam::DialogRecord &) { return Ergebnis; }; }
    // A window of class T: Tue works on it, the window's result is the answer.
    template <class T> static Schritt Fenster(std::function<void(T &)> Tue)
    {
        return [Tue](QDialog *Dlg, DialogSeam::DialogRecord &) {
            auto *W = qobject_cast<T *>(Dlg);
            if (!W)
                return int(mrNone);
            Tue(*W);
            return W->result();
        };
    }
    // The texts (the kind for windows) shown since the last Antworten.
    static QStringList Gezeigt()
    {
        QStringList L;
        for (const auto &R : DialogSeam::Shown())
            L << (R.kind.endsWith("Box") ? R.text : R.kind);
        return L;
    }
};
