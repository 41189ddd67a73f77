import { isAxiosError } from 'axios';
import { Observable, filter, map, tap } from 'rxjs';
import type { ApiClient } from '../api/ApiClient';
import { cachedResource } from '../api/cachedResource';
import { ResourceService } from '../api/ResourceService';
import { asList } from '../api/utils/asList';
import { applyZoneOffset } from '../dates/zoneOffset';
import { moneySettings } from '../formats/moneySettings';
import { applyLabels, resetLabels } from '../i18n/wordForms/wordForms';
import type { Constants, CustomFieldDefinition, Label, TableConfig, TableField, TenantSettings } from './types/settingsTypes';
import { SIGNED_OUT_CONSTANTS, emptyConstants, normaliseConstants } from './utils/constants';
import { normaliseSettings } from './utils/normaliseOrderLayout';

const QUIET = { skip_error_handling: true } as const;
/** Stands for "no value" inside the settings stream (a tenant is still to be chosen). */
const NOTHING = Symbol('nothing');

/** The tenant's configuration: settings object, reference lists, labels, table columns. */
export class SettingsService extends ResourceService {
  readonly config$: Observable<TenantSettings | null>;
  readonly constants$: Observable<Constants>;
  readonly tableConfig$: Observable<Record<string, TableField[]>>;
  readonly labels$: Observable<Label[]>;
  private readonly configResource;
  private readonly constantsResource;
  private readonly tablesResource;
  private readonly labelsResource;

  constructor(
    api: ApiClient,
    signedIn$: Observable<unknown>,
    private readonly onSettingsFailure: () => void,
  ) {
    super(api, 'v1/crm');
    this.configResource = cachedResource<TenantSettings | null | typeof NOTHING>(
      signedIn$,
      async () => normaliseSettings((await api.get<Record<string, unknown>>('/v1/crm/settings/', { params: QUIET })).data ?? {}),
      null,
      (error) => {
        if (isAxiosError(error) && error.response?.status === 403 && (error.response.data as { code?: string })?.code === 'tenant_required') {
          return NOTHING;
        }
        // The application cannot work without its settings.
        this.onSettingsFailure();
        return NOTHING;
      },
    );
    this.config$ = this.configResource.stream$.pipe(
      filter((value): value is TenantSettings | null => value !== NOTHING),
      tap((settings) => moneySettings.apply(settings)),
    );
    this.constantsResource = cachedResource<Constants>(
      signedIn$,
      async () => normaliseConstants((await api.get<Record<string, unknown>>('/v1/crm/constants/', { params: QUIET })).data),
      SIGNED_OUT_CONSTANTS,
      () => emptyConstants(),
    );
    // Every conversion of days and moments follows the service's zone from here on.
    this.constants$ = this.constantsResource.stream$.pipe(tap((constants) => applyZoneOffset(constants.UTC_OFFSET_MINUTES)));
    this.tablesResource = cachedResource<TableConfig[]>(
      signedIn$,
      async () => asList<TableConfig>((await api.get('/v1/crm/settings/tables/', { params: QUIET })).data) ?? [],
      [],
    );
    this.tableConfig$ = this.tablesResource.stream$.pipe(
      map((configs) => Object.fromEntries(configs.map((config) => [config.name, config.fields ?? []]))),
    );
    this.labelsResource = cachedResource<Label[]>(
      signedIn$,
      async () => asList<Label>((await api.get('/v1/crm/settings/labels/', { params: QUIET })).data) ?? [],
      [],
    );
    this.labels$ = this.labelsResource.stream$.pipe(
      tap((labels) => {
        resetLabels();
        applyLabels(labels);
      }),
    );
  }

  refreshSettings(): void {
    this.configResource.reload();
  }

  loadConstants(): void {
    this.constantsResource.reload();
  }

  loadTableConfig(): void {
    this.tablesResource.reload();
  }

  loadLabels(): void {
    this.labelsResource.reload();
  }

  async save(changes: Partial<TenantSettings>, silent = false): Promise<TenantSettings> {
    const { data } = await this.api.patch<Record<string, unknown>>('/v1/crm/settings/', changes, silent ? { params: QUIET } : undefined);
    this.refreshSettings();
    return normaliseSettings(data ?? {});
  }

  async getDefaultLabels(): Promise<Label[]> {
    return asList<Label>((await this.api.get('/v1/crm/settings/labels/options/')).data) ?? [];
  }

  async saveLabel(label: Label): Promise<Label> {
    const { data } = await this.api.post<Label>('/v1/crm/settings/labels/', label);
    applyLabels([data ?? label]);
    this.loadLabels();
    return data;
  }

  async createTableConfig(config: TableConfig): Promise<TableConfig> {
    const { data } = await this.api.post<TableConfig>('/v1/crm/settings/tables/', config);
    this.loadTableConfig();
    return data;
  }

  async patchTableConfig(name: string, changes: Partial<TableConfig>): Promise<TableConfig> {
    const { data } = await this.api.patch<TableConfig>(`/v1/crm/settings/tables/${encodeURIComponent(name)}/`, changes);
    this.loadTableConfig();
    return data;
  }

  async saveCustomFields(fields: Record<string, CustomFieldDefinition[]>): Promise<unknown> {
    const { data } = await this.api.patch('/v1/crm/settings/custom_fields/', fields);
    this.refreshSettings();
    return data;
  }
}
