#pragma once
// The hint dialog's part of the balloon (kind 3): icon, topic buttons with
// "See previous..." and "See more..." paging, the divider and the OK button,
// laid out in the balloon's panel under its title and message labels. The
// balloon wires the buttons and decides what a click means.
//
// Threads: GUI thread only.
#include "character/BalloonLayout.h"
#include "character/BalloonOptions.h"

#include <vector>

class QFrame;
class QLabel;
class QWidget;

namespace vm {

class TFlatButton;

// A panel this high (or lower) has nothing to show: the balloon does not open.
inline constexpr int kEmptyPanelHeight = 14;

// What a layout takes from the balloon; the labels may have been remade since the last one.
struct HintDialogContext {
    const THintDlgOptions& options;
    QLabel* title;
    QLabel* msg;
    MeasureText measure;
    int buttonHeight = 23;
    int buttonMargin = 13; // caption margin of the OK button
    int screenHeight = 768;
    bool rightToLeft = false;
};

class TBalloonHintDialog {
public:
    // Makes the widgets, hidden, in `panel`.
    explicit TBalloonHintDialog(QWidget* panel);

    // Fonts, colour and flat look of the OK and paging buttons.
    void ApplyLook(const TBalloonOptions& look);
    // One button per topic (made as needed, never removed), styled by the topic's flags.
    // `connectTopic` wires a newly made button, given its index.
    template <typename Connect>
    void BuildTopicButtons(const THintDlgOptions& options, const TBalloonOptions& look, Connect&& connectTopic)
    {
        while (int(topicButtons_.size()) < options.Topics.Count()) {
            const int index = int(topicButtons_.size());
            connectTopic(AddTopicButton(), index);
        }
        StyleTopicButtons(options, look);
    }

    // Lays the dialog out from the first visible topic and sizes the panel.
    // False for an empty dialog: the panel is then at most kEmptyPanelHeight high.
    bool Layout(const HintDialogContext& context);
    // The next or the previous page of topics, laid out.
    bool PageForward(const HintDialogContext& context);
    bool PageBack(const HintDialogContext& context);
    // Back to the first page, topics hidden until the next layout.
    void Restart();
    // Hides the dialog's own widgets (a speech balloon uses the panel).
    void Hide();

    int FirstVisibleTopic() const { return firstTopic_; }
    QWidget* TopicsPanel() const { return topicsPanel_; }
    TFlatButton* CloseButton() const { return closeButton_; }
    TFlatButton* MoreButton() const { return moreButton_; }
    TFlatButton* PreviousButton() const { return previousButton_; }
    const std::vector<TFlatButton*>& TopicButtons() const { return topicButtons_; }

private:
    TFlatButton* AddTopicButton();
    void StyleTopicButtons(const THintDlgOptions& options, const TBalloonOptions& look);
    TopicsInput MeasureTopics(const HintDialogContext& context, int width) const;
    bool LayOut(const HintDialogContext& context, bool pagingForward);

    QWidget* panel_;
    QLabel* icon_ = nullptr;
    QWidget* topicsPanel_ = nullptr;
    QFrame* divider_ = nullptr;
    TFlatButton* closeButton_ = nullptr;
    TFlatButton* moreButton_ = nullptr;
    TFlatButton* previousButton_ = nullptr;
    std::vector<TFlatButton*> topicButtons_;
    int firstTopic_ = 0;
    int shownTopics_ = 0;
};

} // namespace vm
