// SPDX-License-Identifier: MIT
// Recording stand-in for the user-interface services; answers questions as the test says.
#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>
#include "model/services.h"

class FakeServices : public IServices {
public:
    struct Shown { wxString text, caption; Icon icon; };
    std::vector<Shown> messages;
    std::vector<wxString> questions;
    std::deque<bool> answers;         // next answers to AskYesNo; No when empty
    std::vector<Shown> threeWay;      // the Yes/No/Cancel questions asked
    std::deque<Answer> threeWayAnswers;  // their next answers; Cancel when empty
    std::vector<wxString> progress;   // titles and texts, in order
    std::vector<std::function<void()>> later;
    bool runLaterAtOnce = true;
    int busy = 0;
    std::function<void()> onMessage;   // runs while a message box would be up

    FakeServices() { SetServices(this); }
    ~FakeServices() override { SetServices(nullptr); }

    void Message(const wxString& t, const wxString& c, Icon i) override {
        messages.push_back({t, c, i});
        if (onMessage) onMessage();
    }
    std::vector<Icon> questionIcons;
    bool AskYesNo(const wxString& t, const wxString&, Icon i = IconInfo) override {
        questions.push_back(t);
        questionIcons.push_back(i);
        if (answers.empty()) return false;
        bool a = answers.front();
        answers.pop_front();
        return a;
    }
    Answer AskYesNoCancel(const wxString& t, const wxString& c, Icon i) override {
        threeWay.push_back({t, c, i});
        if (threeWayAnswers.empty()) return AnswerCancel;
        const Answer a = threeWayAnswers.front();
        threeWayAnswers.pop_front();
        return a;
    }
    void ProgressBegin(const wxString& title, const wxString& text, int) override {
        progress.push_back(title);
        progress.push_back(text);
    }
    std::function<void(const wxString&)> onProgressUpdate;   // at each update, after it is kept
    bool ProgressUpdate(int, const wxString& text) override {
        progress.push_back(text);
        if (onProgressUpdate) onProgressUpdate(text);
        return true;
    }
    void ProgressEnd() override { progress.push_back("<end>"); }
    void CallAfter(std::function<void()> fn) override {
        if (runLaterAtOnce) fn(); else later.push_back(std::move(fn));
    }
    void BeginBusy() override { ++busy; }
    void EndBusy() override { --busy; }

    wxString LastMessage() const { return messages.empty() ? wxString() : messages.back().text; }
};
