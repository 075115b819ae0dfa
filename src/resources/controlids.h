// The ids of the controls of every dialog template, one namespace per
// template (named as the template is), used by the templates, by the dialog
// classes over them and by the tests. An id shared by several templates is
// declared once and only named again in the others. The standard buttons
// (kIdOk, kIdCancel, kIdPrint, kIdHelp) are in dialogtemplate.h.
#pragma once

namespace vornak::ctl {

// The column header above every list of experiments: the selections, the
// precision result and the list of results. Each dialog sets its text.
namespace AssayList {
inline constexpr int kHeader = 336;
} // namespace AssayList

// The enzyme's type, one radio button per type in the order of the types.
namespace EnzSel {
inline constexpr int kTypeGroup = 106;
inline constexpr int kProtease = 341;
inline constexpr int kDehydrogenase = 342;
inline constexpr int kHydratase = 343;
inline constexpr int kDecarboxylase = 344;
inline constexpr int kPhosphatase = 345;
} // namespace EnzSel

namespace EnzInfo {
inline constexpr int kTypeLine = 320;
inline constexpr int kReferenceLine = 321;
inline constexpr int kActivityLine = 322;
inline constexpr int kConcentrationLine = 323;
} // namespace EnzInfo

namespace NewDay {
inline constexpr int kDayLine = 381;
inline constexpr int kStockLine = 382;
inline constexpr int kCountField = 383;
} // namespace NewDay

// The three selections: the list, the filter fields beside it, the count
// of selected experiments and the minimum under it.
namespace KinSel {
inline constexpr int kHeader = AssayList::kHeader;
inline constexpr int kList = 360;
inline constexpr int kVolumeFilter = 361;
inline constexpr int kPhFilter = 362;
inline constexpr int kInhibitorFilter = 364;
inline constexpr int kCount = 365;
inline constexpr int kMinimum = 366;
} // namespace KinSel

namespace PHPSel {
inline constexpr int kHeader = AssayList::kHeader;
inline constexpr int kList = 400;
inline constexpr int kVolumeFilter = 401;
inline constexpr int kSubstrateFilter = 403;
inline constexpr int kInhibitorFilter = 404;
inline constexpr int kCount = 405;
inline constexpr int kMinimum = KinSel::kMinimum;
} // namespace PHPSel

namespace PrecSel {
inline constexpr int kHeader = AssayList::kHeader;
inline constexpr int kVolumeFilter = 410;
inline constexpr int kPhFilter = 411;
inline constexpr int kSubstrateFilter = 412;
inline constexpr int kInhibitorFilter = 413;
inline constexpr int kCount = 414;
inline constexpr int kList = 415;
inline constexpr int kMinimum = 416;
} // namespace PrecSel

// The kinetic plot, and above it in the examination the message of the fit.
namespace KinRes {
inline constexpr int kPlotArea = 350;
} // namespace KinRes

namespace KinExam {
inline constexpr int kPlotArea = KinRes::kPlotArea;
inline constexpr int kMessage = 351;
} // namespace KinExam

namespace PHPRes {
inline constexpr int kPlotArea = 390;
} // namespace PHPRes

namespace PrecRes {
inline constexpr int kHeader = AssayList::kHeader;
inline constexpr int kMean = 420;
inline constexpr int kSd = 421;
inline constexpr int kCountLine = 422;
inline constexpr int kList = 423;
} // namespace PrecRes

namespace ResLis {
inline constexpr int kHeader = AssayList::kHeader;
inline constexpr int kList = 430;
} // namespace ResLis

namespace AnList {
inline constexpr int kList = 310;
} // namespace AnList

// The student's conclusions, in tab order. Each group of radio buttons runs
// in the order of the enumeration it stands for.
namespace Conclus {
inline constexpr int kName = 440;
inline constexpr int kOptimum = 441; // how Vmax depends on the pH: VmaxPHShape
inline constexpr int kPlateauAbove = 442;
inline constexpr int kPlateauBelow = 443;
inline constexpr int kPhIndependent = 444;
inline constexpr int kVmaxPh = 445; // the pH of the optimum or plateau
inline constexpr int kVmaxOverKmPh = 446;
inline constexpr int kPKa1 = 447;
inline constexpr int kPKa1OnKm = 448; // ActsOn
inline constexpr int kPKa1OnVmax = 449;
inline constexpr int kPKa2 = 450;
inline constexpr int kPKa2OnKm = 451; // ActsOn
inline constexpr int kPKa2OnVmax = 452;
inline constexpr int kKineticPh = 453;
inline constexpr int kFromAnalysis = 454;
inline constexpr int kKm = 455;
inline constexpr int kKmPlusMinus = 456;
inline constexpr int kVmax = 457;
inline constexpr int kVmaxPlusMinus = 458;
inline constexpr int kSource = 459;      // the analysis the values came from
inline constexpr int kCompetitive = 460; // InhibitionKind
inline constexpr int kUncompetitive = 461;
inline constexpr int kNonCompetitive = 462;
inline constexpr int kMixed = 463;
inline constexpr int kKi = 464;
inline constexpr int kKiPrime = 465;
inline constexpr int kSd = 466; // PrecisionMeasure
inline constexpr int kCv = 467;
inline constexpr int kPrecisionValue = 468;
inline constexpr int kPrecisionRate = 469;
inline constexpr int kText = 470;
} // namespace Conclus

namespace ConcAn {
inline constexpr int kList = 480;
} // namespace ConcAn

} // namespace vornak::ctl
