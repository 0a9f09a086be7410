#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QJsonArray>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

#include "Controllers/Remember/Own/FindPanel.h"
#include "Controllers/Remember/Own/OwnWordsBar.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/StatusAlert.h"
#include "tests/remember/RememberFixture.h"

namespace tessary::testing {

inline Word catalogueWord(std::string name, std::string type, std::string en, std::string vi, std::string jp,
                          std::string kr, std::string cn) {
    Word w;
    w.setId("id-" + name);
    w.setName(name);
    w.setType(std::move(type));
    w.setEn(std::move(en));
    w.setVi(std::move(vi));
    w.setJp(std::move(jp));
    w.setKr(std::move(kr));
    w.setCn(std::move(cn));
    w.setPuk("/" + name + "/");
    w.setPus("/" + name + "/");
    w.setEg("an example with " + name);
    return w;
}

// The remember screen with its own-words controls, over a small catalogue in five languages.
class OwnWordsFixture : public RememberFixture {
protected:
    void SetUp() override {
        RememberFixture::SetUp();
        ownWords.emplace(OwnWordsServices{
            .scheduler = clock,
            .catalogue = [this] { return std::span<const Word>(catalogue); },
        });
    }

    void makeScreen() {
        make();
        screen->loadViewIfNeeded();
        ownBar = screen->ownWordsBar();
        ASSERT_NE(ownBar, nullptr);
    }

    // Runs the loop, the virtual clock with it, until `done` holds (the worker's answers, the
    // store's syncs).
    bool settle(const std::function<bool()>& done, int timeoutMs = 5000) {
        return QTest::qWaitFor(
            [&] {
                clock.advance(0.01);
                return done();
            },
            timeoutMs);
    }

    FindPanel* panel() { return ownBar->findPanel(); }
    QLineEdit* field() { return panel()->findField(); }
    QJsonObject findState() { return screen->rememberState()["ownWords"].toObject()["find"].toObject(); }
    QJsonObject importState() { return screen->rememberState()["ownWords"].toObject()["import"].toObject(); }
    QJsonObject exportState() { return screen->rememberState()["ownWords"].toObject()["export"].toObject(); }

    // Types `text` key by key, as a keyboard layout for its language sends it: a letter
    // outside ASCII comes as a key event that carries its text.
    static void typeText(QWidget* widget, const QString& text) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c.unicode() < 0x80) {
                QTest::keyClick(widget, c.toLatin1());
                continue;
            }
            const QString letter = c.isHighSurrogate() && i + 1 < text.size() ? text.mid(i++, 2) : QString(c);
            QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, letter, Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, letter, Qt::NoModifier);
        }
    }
    // Types `text` into the find field in place of what it holds.
    void typeQuery(const QString& text) {
        QTest::keyClick(field(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field(), Qt::Key_Backspace);
        typeText(field(), text);
    }
    // The first result's name line once the search for what the field holds has answered.
    QString firstResult() {
        if (!settle([&] { return !panel()->searching() && findState()["query"].toString() == field()->text(); }))
            return "(no answer)";
        const auto results = findState()["results"].toArray();
        return results.isEmpty() ? QString() : results.first().toObject()["name"].toString();
    }

    // The file dialog the screen has open, answered through its file name field and Return.
    // The name is put in whole rather than typed, so no completion pops up to take the Return.
    bool answerFileDialog(const std::filesystem::path& path) {
        QPointer<QFileDialog> dialog;  // deletes itself once closed
        if (!QTest::qWaitFor(
                [&] {
                    for (QWidget* w : QApplication::topLevelWidgets())
                        if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) dialog = d;
                    return dialog != nullptr;
                },
                2000))
            return false;
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        if (!name) return false;
        name->setFocus();
        name->setText(QString::fromStdString(path.string()));
        QTest::keyClick(name, Qt::Key_Return);
        return QTest::qWaitFor([&] { return !dialog || !dialog->isVisible(); }, 2000);
    }

    // The alert the screen shows once `busy` has ended, closed with its OK button.
    QString takeAlert(QString* message = nullptr) {
        AlertController* alert = nullptr;
        if (!settle([&] { return (alert = Overlay::shown<AlertController>(window.get())) != nullptr; }))
            return "(none)";
        const QString title = alert->title();
        if (message) *message = alert->message();
        QPointer<AlertController> gone(alert);
        click(alert->findChild<QPushButton*>("OK"));
        settle([&] { return gone.isNull(); });  // until then it holds the keys
        return title;
    }

    std::vector<Word> catalogue{
        catalogueWord("cat", "(n)", "a small feline animal", "con mèo", "猫", "고양이", "猫"),
        catalogueWord("category", "(n)", "a group of things", "hạng mục", "範疇", "범주", "类别"),
        catalogueWord("dog", "(n)", "a domestic animal that barks", "con chó", "犬", "개", "狗"),
        catalogueWord("run", "(v)", "move fast on foot", "chạy", "走る", "달리다", "跑"),
        catalogueWord("quick", "(adj)", "fast", "nhanh", "速い", "빠른", "快"),
    };
    OwnWordsBar* ownBar = nullptr;
};

}  // namespace tessary::testing
