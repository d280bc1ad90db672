// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/model/Fits.h"

#include "state/NumberText.h"
#include "state/Translation.h"

#include <Eigen/Dense>
#include <unsupported/Eigen/NonLinearOptimization>

#include <algorithm>
#include <cmath>

namespace {

const double kPi = 4 * std::atan(1.0);
const char kPlusMinus[] = "\xC2\xB1";

int ParameterCount(LabFitModel model)
{
    return model == LabFitModel::Recovery ? 3 : 2;
}

// The model's value and its derivatives by each parameter at one point.
double Evaluate(LabFitModel model, const Eigen::VectorXd& q, double t, double* d)
{
    switch (model) {
    case LabFitModel::Recovery: {
        const double e = std::exp(-t / q[2]);
        if (d) {
            d[0] = 1;
            d[1] = -e;
            d[2] = -q[1] * e * t / (q[2] * q[2]);
        }
        return q[0] - q[1] * e;
    }
    case LabFitModel::Decay: {
        const double e = std::exp(-t / q[1]);
        if (d) {
            d[0] = e;
            d[1] = q[0] * e * t / (q[1] * q[1]);
        }
        return q[0] * e;
    }
    case LabFitModel::Nutation: {
        const double a = kPi / 2 * t / q[1];
        if (d) {
            d[0] = std::sin(a);
            d[1] = -q[0] * std::cos(a) * a / q[1];
        }
        return q[0] * std::sin(a);
    }
    case LabFitModel::None:
        break;
    }
    return 0;
}

struct Residuals {
    LabFitModel model;
    const std::vector<double>& t;
    const std::vector<double>& y;
    int values() const { return static_cast<int>(t.size()); }
    int operator()(const Eigen::VectorXd& q, Eigen::VectorXd& r) const
    {
        for (std::size_t i = 0; i < t.size(); ++i) r[static_cast<Eigen::Index>(i)] = Evaluate(model, q, t[i], nullptr) - y[i];
        return 0;
    }
    int df(const Eigen::VectorXd& q, Eigen::MatrixXd& j) const
    {
        double d[3];
        for (std::size_t i = 0; i < t.size(); ++i) {
            Evaluate(model, q, t[i], d);
            for (Eigen::Index k = 0; k < q.size(); ++k) j(static_cast<Eigen::Index>(i), k) = d[k];
        }
        return 0;
    }
};

// The amplitudes that fit best for one value of the time constant (or
// PW90), solved as linear least squares by the normal equations of one or
// two columns; returns the sum of squares, or -1 when the columns cannot be
// told apart.
double LinearTry(LabFitModel model, const std::vector<double>& t, const std::vector<double>& y, double tc,
                 Eigen::VectorXd& q)
{
    // y = a u + b v, with u = 1 and v = -exp(-t/tc) for the recovery, or y = a v.
    double uu = 0, uv = 0, vv = 0, uy = 0, vy = 0;
    const bool two = model == LabFitModel::Recovery;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const double v = model == LabFitModel::Recovery ? -std::exp(-t[i] / tc)
                         : model == LabFitModel::Decay  ? std::exp(-t[i] / tc)
                                                        : std::sin(kPi / 2 * t[i] / tc);
        uu += 1;
        uv += v;
        vv += v * v;
        uy += y[i];
        vy += v * y[i];
    }
    double a = 0, b = 0;
    if (two) {
        const double det = uu * vv - uv * uv;
        if (!(std::abs(det) > 1e-12 * uu * vv)) return -1;
        a = (uy * vv - uv * vy) / det;
        b = (uu * vy - uv * uy) / det;
        q.resize(3);
        q << a, b, tc;
    } else {
        if (!(vv > 0)) return -1;
        b = vy / vv;
        q.resize(2);
        q << b, tc;
    }
    double ss = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const double r = Evaluate(model, q, t[i], nullptr) - y[i];
        ss += r * r;
    }
    return std::isfinite(ss) ? ss : -1;
}

// The model's formula, as messages quote it.
std::string ModelWords(LabFitModel model)
{
    switch (model) {
    case LabFitModel::Recovery: return "A - B exp(-t/T1)";
    case LabFitModel::Decay: return "A exp(-t/T2)";
    // TRANSLATORS: a formula: translate only "degrees".
    case LabFitModel::Nutation: return Tr("A sin(90 degrees pw/PW90)");
    case LabFitModel::None: break;
    }
    return "";
}

LabFit Refused(LabFitModel model, std::string text)
{
    LabFit f;
    f.model = model;
    f.text = std::move(text);
    return f;
}

}  // namespace

std::string UncertainValueText(const std::string& name, double value, double sigma, const std::string& unit)
{
    int decimals = 0;
    if (sigma > 0) {
        const double e = std::floor(std::log10(sigma));
        const double lead = sigma / std::pow(10.0, e);
        decimals = static_cast<int>((lead < 1.95 ? 1 : 0) - e);
    } else if (value != 0) {
        decimals = static_cast<int>(3 - std::floor(std::log10(std::abs(value))));
    }
    decimals = std::clamp(decimals, 0, 12);
    auto text = [decimals](double v) { return decimals == 0 ? PlainText(std::round(v)) : PatternText(v, decimals); };
    return name + " = " + text(value) + " " + kPlusMinus + " " + text(sigma) + " " + unit;
}

LabFit FitModel(LabFitModel model, const std::vector<double>& t, const std::vector<double>& y)
{
    const int p = ParameterCount(model);
    if (model == LabFitModel::None) return Refused(model, Tr("nothing to fit"));
    const auto m = static_cast<int>(t.size());
    if (m != static_cast<int>(y.size()) || m < p + 1)
        return Refused(model,
                       // TRANSLATORS: %2 is the formula fitted, such as A exp(-t/T2).
                       Format(TrN("fit needs at least %1 point for %2", "fit needs at least %1 points for %2",
                                  static_cast<unsigned long>(p + 1)),
                              std::to_string(p + 1), ModelWords(model)));
    for (int i = 0; i < m; ++i) {
        if (!std::isfinite(t[static_cast<std::size_t>(i)]) || !std::isfinite(y[static_cast<std::size_t>(i)]))
            return Refused(model, Tr("fit needs finite heights"));
    }
    const double tMax = *std::max_element(t.begin(), t.end());
    const double tMin = *std::min_element(t.begin(), t.end());
    // TRANSLATORS: %1 is the formula fitted, such as A exp(-t/T2).
    if (!(tMax > tMin))
        return Refused(model, Format(Tr("fit needs points at different times for %1"), ModelWords(model)));
    // TRANSLATORS: %1 is the formula fitted, such as A exp(-t/T2).
    if (!(tMax > 0)) return Refused(model, Format(Tr("fit needs positive times for %1"), ModelWords(model)));

    // The start: a search over the time constant on a logarithmic grid from
    // far below to far above the times sampled. For PW90 the grid stops
    // where the sine would turn by more than half a turn between neighbours.
    std::vector<double> sorted = t;
    std::sort(sorted.begin(), sorted.end());
    double widestStep = 0;
    for (std::size_t i = 1; i < sorted.size(); ++i) widestStep = std::max(widestStep, sorted[i] - sorted[i - 1]);
    const double low = model == LabFitModel::Nutation ? std::max(tMax / 40, widestStep / 2) : tMax / 1000;
    const double high = model == LabFitModel::Nutation ? 4 * tMax : 100 * tMax;
    constexpr int kTries = 120;
    Eigen::VectorXd best, q;
    double bestSs = -1;
    for (int k = 0; k <= kTries; ++k) {
        const double tc = low * std::pow(high / low, static_cast<double>(k) / kTries);
        const double ss = LinearTry(model, t, y, tc, q);
        if (ss >= 0 && (bestSs < 0 || ss < bestSs)) {
            bestSs = ss;
            best = q;
        }
    }
    // TRANSLATORS: %1 is the formula fitted, such as A exp(-t/T2).
    if (bestSs < 0) return Refused(model, Format(Tr("the heights do not follow %1"), ModelWords(model)));

    Residuals residuals{model, t, y};
    Eigen::LevenbergMarquardt<Residuals> lm(residuals);
    const auto status = lm.minimize(best);
    using S = Eigen::LevenbergMarquardtSpace::Status;
    const bool settled = status == S::RelativeReductionTooSmall || status == S::RelativeErrorTooSmall ||
                         status == S::RelativeErrorAndReductionTooSmall || status == S::CosinusTooSmall ||
                         status == S::FtolTooSmall || status == S::XtolTooSmall || status == S::GtolTooSmall;

    Eigen::VectorXd r(m);
    residuals(best, r);
    Eigen::MatrixXd j(m, p);
    residuals.df(best, j);
    const Eigen::MatrixXd normal = j.transpose() * j;
    const Eigen::FullPivLU<Eigen::MatrixXd> lu(normal);
    const double variance = r.squaredNorm() / (m - p);
    const double tc = best[p - 1];
    double sigma = -1;
    if (lu.isInvertible()) sigma = std::sqrt(variance * lu.inverse()(p - 1, p - 1));
    if (!settled || !std::isfinite(tc) || !(tc > 0) || !std::isfinite(sigma) || !(sigma >= 0) ||
        !best.allFinite() || (model == LabFitModel::Nutation && !(best[0] > 0)))
        // TRANSLATORS: %1 is the formula fitted, such as A exp(-t/T2).
        return Refused(model, Format(Tr("the fit did not settle: the heights do not follow %1"), ModelWords(model)));

    LabFit f;
    f.model = model;
    f.ok = true;
    f.value = tc;
    f.sigma = sigma;
    f.parameters.assign(best.data(), best.data() + best.size());
    switch (model) {
    case LabFitModel::Recovery: f.text = UncertainValueText("T1", tc, sigma, "s"); break;
    case LabFitModel::Decay: f.text = UncertainValueText("T2", tc, sigma, "s"); break;
    case LabFitModel::Nutation: f.text = UncertainValueText("PW90", tc, sigma, "us"); break;
    case LabFitModel::None: break;
    }
    return f;
}

LabFit FitLabData(const LabData& data, const LabProcessing& processing)
{
    const LabParameters& p = data.parameters;
    const bool any = std::any_of(data.fids.begin(), data.fids.end(), [](const LabFid& f) { return f.scans > 0; });
    if (!any)
        return Refused(LabFitModel::None,
                       // TRANSLATORS: the lines after "for example" are typed as they stand.
                       Tr("nothing to fit: acquire first, for example seq=ir, array d2=0.1,0.3,1,3,10, go"));
    LabFitModel model = LabFitModel::None;
    double scale = 1;
    if (p.seq == LabSequence::Cpmg) {
        model = LabFitModel::Decay;
    } else if (p.arrayName == "pw") {
        model = LabFitModel::Nutation;
    } else if (p.seq == LabSequence::InversionRecovery && p.arrayName == "d2") {
        model = LabFitModel::Recovery;
    } else if (p.seq == LabSequence::Echo && p.arrayName == "tau") {
        model = LabFitModel::Decay;
        scale = 2;
    } else {
        return Refused(LabFitModel::None,
                       // TRANSLATORS: fit, ir, d2, echo, tau, pw and cpmg are typed as they stand.
                       Tr("fit works on an ir array of d2, an echo array of tau, an array of pw or a cpmg run"));
    }
    const LabHeights h = HeightsOf(data, processing);
    std::vector<double> t = h.x;
    for (double& v : t) v *= scale;
    LabFit f = FitModel(model, t, h.heights);
    f.xScale = scale;
    return f;
}

double FitCurve(const LabFit& fit, double x)
{
    if (!fit.ok) return 0;
    const Eigen::VectorXd q = Eigen::Map<const Eigen::VectorXd>(fit.parameters.data(), static_cast<Eigen::Index>(fit.parameters.size()));
    return Evaluate(fit.model, q, x * fit.xScale, nullptr);
}
