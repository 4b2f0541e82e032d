// Threads of the POSIX platform layer that work side by side: the file replacement's disk
// threads and the look for running games.
#pragma once

// Only the platform layer's own POSIX sources include this.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace platform::posix {

// Threads that work side by side, where each item mostly waits (for the disk, for the kernel).
// Each step hands them its items and waits for the last one; the calling thread takes items
// too. Where no thread can be started, the calling thread does everything.
class Workers {
public:
  // Up to `threads` threads at work, the caller's among them.
  explicit Workers(std::size_t threads) {
    const std::size_t helpers = threads == 0 ? 0 : threads - 1;
    for (std::size_t t = 0; t < helpers; ++t) {
      try {
        m_threads.emplace_back([this] { Serve(); });
      } catch (const std::system_error&) {
        break;
      }
    }
  }
  Workers(const Workers&) = delete;
  Workers& operator=(const Workers&) = delete;
  ~Workers() {
    {
      const std::lock_guard<std::mutex> lock(m_mutex);
      m_stopping = true;
    }
    m_wake.notify_all();
    for (std::thread& thread : m_threads)
      thread.join();
  }

  // Runs work(i) for every i below `count`; returns when all of them have returned.
  void Run(std::size_t count, const std::function<void(std::size_t)>& work) {
    if (count == 0) return;
    {
      const std::lock_guard<std::mutex> lock(m_mutex);
      m_work = &work;
      m_count = count;
      m_next = 0;
      m_busy = m_threads.size();
      ++m_step;
    }
    m_wake.notify_all();
    Take();
    std::unique_lock<std::mutex> lock(m_mutex);
    m_idle.wait(lock, [this] { return m_busy == 0; });
    m_work = nullptr;
    // What went wrong on a helper (no memory left, say) reaches the caller, as it would have
    // without helpers.
    if (m_failure) std::rethrow_exception(std::exchange(m_failure, nullptr));
  }

private:
  void Take() {
    for (std::size_t i = m_next.fetch_add(1); i < m_count; i = m_next.fetch_add(1)) {
      try {
        (*m_work)(i);
      } catch (...) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_failure) m_failure = std::current_exception();
      }
    }
  }
  void Serve() {
    std::uint64_t served = 0;
    for (;;) {
      {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_wake.wait(lock, [&] { return m_stopping || m_step != served; });
        if (m_stopping) return;
        served = m_step;
      }
      Take();
      const std::lock_guard<std::mutex> lock(m_mutex);
      if (--m_busy == 0) m_idle.notify_one();
    }
  }

  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::condition_variable m_idle;
  const std::function<void(std::size_t)>* m_work = nullptr;
  std::size_t m_count = 0;
  std::atomic<std::size_t> m_next{0};
  std::size_t m_busy = 0;   // helpers still on the current step
  std::uint64_t m_step = 0; // counts the steps handed out
  std::exception_ptr m_failure;
  bool m_stopping = false;
  std::vector<std::thread> m_threads;
};

// A set of Workers kept for the process's life, started at its first use and lent to one caller
// at a time: starting and ending a dozen threads costs as much as the small jobs they are for.
// A caller that finds them lent out, or has too little work for them, makes do with its own
// thread. Each set is made with new and never destroyed: its threads wait for work until the
// process ends, and no exit has to wait for them.
class KeptWorkers {
public:
  explicit KeptWorkers(std::size_t threads) : m_threads(threads) {}
  KeptWorkers(const KeptWorkers&) = delete;
  KeptWorkers& operator=(const KeptWorkers&) = delete;

  class Lease {
  public:
    // The kept set where `wanted` and no other caller has it, else the caller's thread alone.
    Lease(KeptWorkers& kept, bool wanted) : m_kept(kept) {
      if (wanted) m_use = std::unique_lock<std::mutex>(kept.m_use, std::try_to_lock);
    }
    Workers& Get() { return m_use.owns_lock() ? m_kept.Started() : m_alone; }

  private:
    KeptWorkers& m_kept;
    std::unique_lock<std::mutex> m_use;
    Workers m_alone{0};
  };

private:
  // Only a lease that holds m_use gets here.
  Workers& Started() {
    if (!m_workers) m_workers = std::make_unique<Workers>(m_threads);
    return *m_workers;
  }

  const std::size_t m_threads;
  std::mutex m_use;
  std::unique_ptr<Workers> m_workers;
};

} // namespace platform::posix
