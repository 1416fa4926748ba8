#include "show/qt/OtherScreens.h"

#include "photos/PictureLoader.h"
#include "show/ShowOrder.h"
#include "toolkit/MessageBoxes.h"
#include "transitions/qt/PicShow.h"
#include "util/Random.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace vm {

TScreenShow::TScreenShow(QScreen* screen, std::vector<std::string> folders, const TShowSettings& settings,
                         QObject* mouseFilter)
    : settings_(settings), order_(std::make_unique<ShowOrder>(std::move(folders)))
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

    picShow_ = new TPicShow(this);
    picShow_->setObjectName("PicShow1");
    picShow_->SetCenter(true);
    picShow_->SetColor(0);
    // Frames composed on a worker of its own: a frame loop here would run nested in
    // the primary show's (or the primary's in it), and one screen would stand still
    // while the other's photo comes in.
    picShow_->SetThreaded(true);
    picShow_->SetAlign(TAlign::alClient);
    picShow_->SetStep(11 - settings_.Speed);
    picShow_->setMouseTracking(true);
    picShow_->installEventFilter(mouseFilter);
    setMouseTracking(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picShow_);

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
    order_->Restart();
    RequestNextPhoto();
    timer_->start(0);
}

void TScreenShow::End()
{
    ending_ = true;
    timer_->stop();
    if (picShow_->Running())
        picShow_->Stop();
}

void TScreenShow::RequestNextPhoto()
{
    const ShowOrderOptions options{settings_.RandomShow, false, {}};
    const PictureSize size{geometry().width(), geometry().height()};
    const bool fill = settings_.Fill;
    prefetch_.Request([order = order_, options, size, fill] {
        return PreparePhoto(order->NextPhoto(options),
                            [&](const std::string& path) { return LoadPictureForScreen(path, size, fill); });
    });
}

void TScreenShow::NextPhoto()
{
    if (!isVisible())
        return;
    std::optional<PreparedPhoto> next = prefetch_.TryTake();
    if (!next) { // not ready yet (a slow disk): asked again shortly, never waited for
        if (!prefetch_.Busy())
            RequestNextPhoto();
        timer_->start(15);
        return;
    }
    RequestNextPhoto();
    // Photos gone or unreadable are passed over here: the primary screen's show is
    // the one that reports.
    if (next->kind != PreparedPhoto::Kind::Ready) {
        // A pass without any photo waits a stay (at least a second) before the next.
        timer_->start(next->kind == PreparedPhoto::Kind::NoPhoto ? std::max(settings_.Stay, 1000) : 0);
        return;
    }
    if (picShow_->Running())
        picShow_->Stop();
    picShow_->SetPicture(std::move(next->picture));
    picShow_->SetStyle(Random::Next(151));
    picShow_->Start(); // returns at once; OnStop starts the stay
}

OtherScreens::OtherScreens(const std::vector<std::string>& folders, const TShowSettings& settings, QObject* mouseFilter)
{
    QScreen* primary = QGuiApplication::primaryScreen();
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen == primary)
            continue;
        shows_.push_back(new TScreenShow(screen, folders, settings, mouseFilter));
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
