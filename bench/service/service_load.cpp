// lorvane_service_load --port N [--clients 8] [--seconds 10]
//
// Clients in parallel, each on one kept-alive connection, post translation
// requests to 127.0.0.1:N as fast as answers come for the given time, and
// the requests per second and latency percentiles are printed. The requests
// take turns through a Chinese word, a Chinese phrase, an English word and
// several English sentences, each one checked for a reply form.
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kBodies[] = {
    "ie=utf-8&source=txt&query=%E7%8B%97&t=1700000000555",
    "ie=utf-8&source=txt&query=%E6%88%91%E7%88%B1%E5%8C%97%E4%BA%AC%E5%A4%A9%E5%AE%89%E9%97%A8&t=1700000000555",
    "ie=utf-8&source=txt&query=running&t=1700000000555&from=auto&to=auto",
    "ie=utf-8&source=txt&query=I love books. The dogs run home! Cats are sleeping.&t=1700000000555",
};
// Every client stops at this many requests, however fast the service is.
constexpr long kMaxRequestsPerClient = 2'000'000;

struct ClientResult {
  std::vector<double> latenciesUs;
  long failures = 0;
};

ClientResult RunClient(int port, Clock::time_point end) {
  ClientResult result;
  httplib::Client client("127.0.0.1", port);
  client.set_keep_alive(true);
  for (long n = 0; n < kMaxRequestsPerClient && Clock::now() < end; ++n) {
    const auto start = Clock::now();
    const auto reply =
        client.Post("/transcontent", kBodies[n % std::size(kBodies)], "application/x-www-form-urlencoded");
    const auto took = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    if (!reply || reply->status != 200 || reply->body.rfind("{\"from\":", 0) != 0)
      ++result.failures;
    else
      result.latenciesUs.push_back(took);
  }
  return result;
}

double Percentile(const std::vector<double>& sorted, double p) {
  if (sorted.empty()) return 0;
  return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(p / 100 * sorted.size()))];
}

}  // namespace

int main(int argc, char** argv) {
  int port = 0, clients = 8, seconds = 10;
  for (int k = 1; k + 1 < argc; k += 2) {
    const std::string_view name = argv[k];
    const int value = std::atoi(argv[k + 1]);
    if (name == "--port")
      port = value;
    else if (name == "--clients")
      clients = value;
    else if (name == "--seconds")
      seconds = value;
  }
  if (port <= 0 || clients <= 0 || seconds <= 0) {
    std::fprintf(stderr, "usage: lorvane_service_load --port N [--clients 8] [--seconds 10]\n");
    return 2;
  }
  const auto start = Clock::now();
  const auto end = start + std::chrono::seconds(seconds);
  std::vector<ClientResult> results(clients);
  std::vector<std::thread> threads;
  threads.reserve(static_cast<std::size_t>(clients));
  for (int k = 0; k < clients; ++k) threads.emplace_back([&, k] { results[k] = RunClient(port, end); });
  for (std::thread& thread : threads) thread.join();
  const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();

  std::vector<double> all;
  long failures = 0;
  for (const ClientResult& result : results) {
    all.insert(all.end(), result.latenciesUs.begin(), result.latenciesUs.end());
    failures += result.failures;
  }
  std::sort(all.begin(), all.end());
  std::printf("clients %d, %.1f s: %zu answers, %ld failures\n", clients, elapsed, all.size(), failures);
  std::printf("requests/s %.0f\n", all.size() / elapsed);
  std::printf("latency us: p50 %.0f  p90 %.0f  p99 %.0f  max %.0f\n", Percentile(all, 50), Percentile(all, 90),
              Percentile(all, 99), all.empty() ? 0.0 : all.back());
  return failures == 0 && !all.empty() ? 0 : 1;
}
