#include "show/qt/OtherScreens.h"

#include "photos/PictureLoader.h"
#include "show/QuietShow.h"
#include "show/qt/PictureArea.h"
#include "toolkit/MessageBoxes.h"
#include "transitions/EffectCatalogue.h"
#include "transitions/qt/PicShow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace vm {

TScreenShow::TScreenShow(QScreen* screen, std::shared_ptr<PhotoCycle> order, const TShowSettings& settings,
                         QObject* mouseFilter)
    : settings_(settings),
      // Photos passed over are the primary screen's show's to report.
      stepper_({std::move(order),
                DimmedInQuietHours(
                    LoaderForScreen({screen->geometry().width(), screen->geometry().height()}, settings.Fill),
                    QuietHoursOf(settings)),
                CaptionFacts::Skip, false, {}})
{
    setObjectName("frmScreenShow");
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setScreen(screen);
    setGeometry(screen->geometry());
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);

    // Frames composed on a worker of its own: a frame loop here would run nested in
    // the primary show's (or the primary's in it), and one screen would stand still
    // while the other's photo comes in.
    picShow_ = FillWithPictureShow(this, PictureThread::Worker);
    picShow_->SetCenter(true);
    picShow_->SetStep(11 - settings_.Speed);
    picShow_->setMouseTracking(true);
    picShow_->installEventFilter(mouseFilter);
    setMouseTracking(true);

    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, [this] { GuardHandler(this, [this] { NextPhoto(); }); });
    // The stay counts from the end of a photo's transition, as on the primary screen.
    picShow_->OnStop = [this](TCustomPicShow&) {
        if (!ending_ && settings_.Stay > 0 && isVisible())
            timer_->start(settings_.Stay);
    };
}

TScreenShow::~TScreenShow() { End(); }

void TScreenShow::Begin()
{
    show();
    ending_ = false;
    stepper_.Begin();
    timer_->start(0);
}

void TScreenShow::End()
{
    ending_ = true;
    timer_->stop();
    if (picShow_->Running())
        picShow_->Stop();
    stepper_.End();
}

void TScreenShow::NextPhoto()
{
    if (!isVisible())
        return;
    StepAnswer step = stepper_.Step();
    switch (step.kind) {
    case StepAnswer::Kind::AskAgain:
        timer_->start(step.askAgainMs);
        return;
    case StepAnswer::Kind::Stay:
    case StepAnswer::Kind::Missing:
        // Nothing to bring: a stay (at least a second) before the next try.
        timer_->start(std::max(settings_.Stay, 1000));
        return;
    case StepAnswer::Kind::Show:
        break;
    }
    if (picShow_->Running())
        picShow_->Stop();
    picShow_->SetPicture(std::move(step.photo.picture));
    picShow_->SetStyle(RandomStyle());
    picShow_->Start(); // returns at once; OnStop starts the stay
}

OtherScreens::OtherScreens(const std::shared_ptr<PhotoCycle>& order, const TShowSettings& settings, QObject* mouseFilter)
{
    QScreen* primary = QGuiApplication::primaryScreen();
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen == primary)
            continue;
        shows_.push_back(new TScreenShow(screen, order, settings, mouseFilter));
        shows_.back()->Begin();
    }
}

OtherScreens::~OtherScreens()
{
    for (TScreenShow* show : shows_) {
        show->End();
        show->hide();
        show->deleteLater();
    }
}

bool OtherScreens::Owns(const QObject* object) const
{
    return std::any_of(shows_.begin(), shows_.end(), [&](const TScreenShow* show) { return show->PicShow() == object; });
}

} // namespace vm
