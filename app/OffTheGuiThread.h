// Long work on a worker thread while the window stays alive: it repaints and can be moved, the
// busy cursor shows, and the player's clicks and keys wait until the work is done.
#pragma once

#include <QApplication>
#include <QEventLoop>
#include <QThread>

#include <optional>
#include <utility>

template <class Work> auto OffTheGuiThread(Work work) -> decltype(work()) {
  using Result = decltype(work());
  QApplication::setOverrideCursor(Qt::BusyCursor);
  std::optional<Result> result;
  QEventLoop loop;
  QThread* thread = QThread::create([&] { result.emplace(work()); });
  // Queued to this thread: delivered once the loop runs, however soon the work ends.
  QObject::connect(thread, &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
  thread->start();
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  thread->wait();
  delete thread;
  QApplication::restoreOverrideCursor();
  return std::move(*result);
}
